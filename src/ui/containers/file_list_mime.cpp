/*
 * Packs local paths into mime data twice, as URLs and as GNOME's list, and reads paths back from
 * the URLs alone.
 */
#include "file_list_mime.h"

#include <QList>
#include <QUrl>

namespace dw {

QMimeData* FileListMimeData(const std::vector<std::string>& paths) {
    QList<QUrl> urls;
    QByteArray gnome = "copy";
    for (const std::string& p : paths) {
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
        gnome += "\n" + urls.back().toEncoded();
    }
    auto* d = new QMimeData;
    d->setUrls(urls);
    d->setData("x-special/gnome-copied-files", gnome);
    return d;
}

std::vector<std::string> LocalFilesOf(const QMimeData& data) {
    std::vector<std::string> files;
    if (!data.hasUrls()) return files;
    for (const QUrl& u : data.urls())
        if (u.isLocalFile()) files.push_back(u.toLocalFile().toStdString());
    return files;
}

} // namespace dw
