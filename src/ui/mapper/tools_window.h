#pragma once
// The Tools window: six pages of parameters over the map window's selection, each button one
// operation. It shows what its logic (TToolsWindow) holds and forwards clicks and typing.
#include "mapper/map_tools.h"

#include <QWidget>

#include <exception>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace dw {

class TSettings;

class TToolsForm : public QWidget, private TToolsFormPort {
    Q_OBJECT
public:
    // What the window reaches beyond the map window: help at a topic, the consistency checks,
    // and where a failure of an operation is shown.
    struct TServices {
        std::function<void(const QString&)> Help;
        std::function<void()> RunChecks;
        std::function<void(const std::exception&)> OnError;
    };
    TToolsForm(TMapWindow& map, TPrompts& prompts, TSettings& settings, TServices services, QWidget* parent);
    ~TToolsForm() override;

    TToolsWindow& Logic() { return FLogic; }
    // The map window's call: the page (or the last one) and the window shown.
    void ShowPage(TToolsPage page) { FLogic.ShowPage(page); }

    QTabWidget* Pages = nullptr;
    QPushButton *BNClose = nullptr, *BNHelp = nullptr;
    QCheckBox *CBOnTop = nullptr, *CBPin = nullptr;

    QPushButton *BNIntegrity = nullptr, *BNLayerNON = nullptr, *BNLayerALL = nullptr, *BNPutOnFloor = nullptr,
                *BNPutToCeiling = nullptr;

    QCheckBox *CBStitchHoriz = nullptr, *CBHorizMid = nullptr, *CBHorizTop = nullptr, *CBHorizBot = nullptr;
    QRadioButton *RBFromStart = nullptr, *RBToEnd = nullptr;
    QCheckBox *CBStitchVert = nullptr, *CBVertTop = nullptr, *CBVertMid = nullptr, *CBVertBot = nullptr;
    QPushButton* BNStitch = nullptr;

    QCheckBox *CBAltitudes = nullptr, *CBAmbient = nullptr;
    QRadioButton *RBFloors = nullptr, *RBCeilings = nullptr, *RBFloorsCeilings = nullptr;
    QPushButton* BNDistribute = nullptr;

    QLineEdit *EBSides = nullptr, *EDPolyRadius = nullptr, *EDPolyX = nullptr, *EDPolyZ = nullptr;
    QRadioButton *RBPolyGap = nullptr, *RBPolySubsector = nullptr, *RBPolySector = nullptr;
    QPushButton* BNCreate = nullptr;

    QLineEdit *EDRotate = nullptr, *EDScale = nullptr;
    QCheckBox* CBRotateOBOrient = nullptr;
    QPushButton *BNRotate = nullptr, *BNRotateReverse = nullptr, *BNScale = nullptr, *BNScaleReverse = nullptr;

    QLineEdit *EDTranslateX = nullptr, *EDTranslateZ = nullptr, *EDOffset = nullptr;
    QPushButton *BNTranslate = nullptr, *BNTranslateReverse = nullptr, *BNRaise = nullptr, *BNLower = nullptr;
    QRadioButton *RBOffsetBoth = nullptr, *RBOffsetFloors = nullptr, *RBOffsetCeilings = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ShowWindow() override;
    void CloseWindow() override;
    void ValuesChanged() override;
    void SetStayOnTop(bool on) override;
    void RunChecks() override;

    QWidget* GeneralPage();
    QWidget* StitchPage();
    QWidget* DistributePage();
    QWidget* PolygonPage();
    QWidget* DeformPage();
    QWidget* OffsetPage();
    QPushButton* Button(const char* name, const char* caption, TToolsButton what);
    QCheckBox* Box(const char* name, const char* caption, TToolsBox box);
    QLineEdit* Edit(const char* name, std::string TToolsValues::*field, QPushButton* onReturn);
    // A radio button that sets a choice of the values when the user picks it.
    template <class T>
    QRadioButton* Radio(const char* name, const char* caption, T TToolsValues::*field, T value);
    void Press(TToolsButton what);

    TToolsWindow FLogic;
    TSettings& FSettings;
    TServices FServices;
    // While the controls are set from the logic, their signals are not the user's.
    bool FShowing = false;
    struct TBoxControl {
        QCheckBox* Control;
        TToolsBox Box;
    };
    std::vector<TBoxControl> FBoxes;
    struct TEditControl {
        QLineEdit* Control;
        std::string TToolsValues::*Field;
    };
    std::vector<TEditControl> FEdits;
    std::vector<std::function<void()>> FShowRadios;
};

} // namespace dw
