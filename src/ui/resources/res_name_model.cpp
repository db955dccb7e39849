/*
 * Presents the picker's shown names to the view, with tints, tool tips and thumbnails. The rows
 * are read straight from FPicker, so Reload must follow a change of its list. When the view wants
 * a picture that is not in FCache, data asks for it through OnWantThumbnail and returns the
 * placeholder; AddThumbnail later stores the picture and has the row drawn again.
 */
#include "resources/res_name_model.h"

#include "base/text_case.h"

#include <QColor>
#include <QPainter>

namespace dw {

namespace {

constexpr int ThumbSide = 64;

// Names differing only in case share one cache entry: "wall" and "Wall" both become "WALL".
QString Key(const std::string& name) { return QString::fromStdString(name).toUpper(); }

} // namespace

int TResNameModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FPicker.Shown().size());
}

QVariant TResNameModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const std::string& name = FPicker.Shown()[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(name);
    case Qt::BackgroundRole:
        // A tint rather than a bold face: a wider face would not fit the cells measured for the names.
        return FPicker.IsUsed(name) ? QVariant(QColor(255, 226, 150)) : QVariant();
    case Qt::ToolTipRole: return FPicker.IsUsed(name) ? QStringLiteral("Used in this level") : QVariant();
    case Qt::DecorationRole: {
        if (!FThumbnails) return {};
        const QString key = Key(name);
        // A null pixmap in the cache means the name is known to have no picture, so it keeps the
        // placeholder and is not asked for again.
        if (auto it = FCache.find(key); it != FCache.end())
            return it->isNull() ? QVariant(FPlaceholder) : QVariant(*it);
        // The name is marked only when the request was taken; after a refusal the next paint tries
        // again.
        if (!FAsked.contains(key) && OnWantThumbnail && OnWantThumbnail(name)) FAsked.insert(key, true);
        return FPlaceholder;
    }
    default: return {};
    }
}

void TResNameModel::Reload() {
    beginResetModel();
    endResetModel();
}

void TResNameModel::SetThumbnails(bool on) {
    if (FPlaceholder.isNull()) {
        // An empty frame of the thumbnail's size keeps the grid still while pictures arrive.
        FPlaceholder = QPixmap(ThumbSide, ThumbSide);
        FPlaceholder.fill(Qt::transparent);
        QPainter p(&FPlaceholder);
        p.setPen(QColor(160, 160, 160));
        p.drawRect(0, 0, ThumbSide - 1, ThumbSide - 1);
    }
    FThumbnails = on;
    Reload();
}

void TResNameModel::AddThumbnail(const std::string& name, const QPixmap& pixmap) {
    FCache.insert(Key(name), pixmap);
    const auto& shown = FPicker.Shown();
    // The search runs through the whole list without stopping at the first match, and ignores case
    // as the cache key does. A name now filtered out is still cached for later.
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (SameText(shown[i], name)) {
            const QModelIndex at = index(static_cast<int>(i));
            emit dataChanged(at, at, {Qt::DecorationRole});
        }
}

bool TResNameModel::HasThumbnail(int row) const {
    return row >= 0 && row < rowCount() && FCache.contains(Key(FPicker.Shown()[static_cast<std::size_t>(row)]));
}

void TResNameModel::Forget() {
    FCache.clear();
    FAsked.clear();
}

} // namespace dw
