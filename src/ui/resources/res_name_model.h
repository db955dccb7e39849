#pragma once
// The names of the picker's selected group as a Qt model: the name, its thumbnail when the
// grid shows pictures (asked for lazily, so only what the view shows is decoded), and a tint
// for the names the open level uses.
#include "resources/res_picker.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPixmap>

#include <functional>

namespace dw {

class TResNameModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TResNameModel(const TResPicker& picker, QObject* parent = nullptr)
        : QAbstractListModel(parent), FPicker(picker) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The picker's list changed: the view reads it afresh.
    void Reload();
    void SetThumbnails(bool on);
    bool Thumbnails() const { return FThumbnails; }
    // Asked for a name without a thumbnail in the cache, at most once per name until Forget
    // once it answers true (false: nobody can decode now, ask again later).
    std::function<bool(const std::string&)> OnWantThumbnail;
    // A decoded thumbnail (a null pixmap: the name has none).
    void AddThumbnail(const std::string& name, const QPixmap& pixmap);
    void Forget();
    // Whether the row's picture (or its absence) is known, for the benchmark's first screen.
    bool HasThumbnail(int row) const;
    // The queued requests were dropped: names still without a thumbnail are asked for again.
    void ForgetRequests() { FAsked.clear(); }

private:
    const TResPicker& FPicker;
    bool FThumbnails = false;
    QHash<QString, QPixmap> FCache; // by upper-case name; a null pixmap: no picture
    mutable QHash<QString, bool> FAsked;
    QPixmap FPlaceholder;
};

} // namespace dw
