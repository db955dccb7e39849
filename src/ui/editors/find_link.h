#pragma once
// The map window's find port: the three find dialogs, created once with it, and what their
// hits do on the map (the multiselection of the mode, or the item gone to).
#include "editors/find_dialog.h"
#include "mapper/map_ports.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

class QWidget;

namespace dw {

class TFindForm;
class TFlagDialog;
class TMapWindow;
struct TAppContext;

class TFindLink : public QObject, public TMapFindPort {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString&)> Help;
        std::function<void(const std::exception&)> Error;
    };
    // The dialogs ask through ctx's prompts and picker; their windows are children of parent.
    TFindLink(TMapWindow& w, const TAppContext& ctx, Hooks hooks, QWidget* parent);
    ~TFindLink() override;

    TFindDialog& Dialog(TFindTarget t);
    // The dialog's window, made when first needed.
    TFindForm& Form(TFindTarget t);

    void ShowFind(TMapMode mode) override;
    void FindNextSector(int sc) override;
    void FindNextWall(int sc, int wl) override;
    void FindNextObject(int ob) override;

    // What a confirmed dialog does with its hits, apart from showing it (for tests).
    void RunFind(TFindTarget t);

private:
    void GoTo(const TFindHit& h);
    void Guarded(const std::function<void()>& f);

    TMapWindow& W;
    QWidget* FParent;
    Hooks FHooks;
    TFindDialog FSectors, FWalls, FObjects;
    std::unique_ptr<TFindForm> FForms[3];
    std::unique_ptr<TFlagDialog> FFlags; // the "..." of the flag properties, made when first needed
};

} // namespace dw
