#include "qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QUrl>

namespace dw {

namespace {

const QMimeData* Current() {
    QClipboard* c = QGuiApplication::clipboard();
    return c ? c->mimeData(QClipboard::Clipboard) : nullptr;
}

} // namespace

QString MimeTypeOfFormat(const std::string& format) {
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QString::fromStdString(format));
}

bool TQtClipboard::HasFormat(const std::string& format) const {
    const QMimeData* d = Current();
    return d && d->hasFormat(MimeTypeOfFormat(format));
}

std::optional<std::vector<std::uint8_t>> TQtClipboard::GetBytes(const std::string& format) const {
    const QMimeData* d = Current();
    const QString mime = MimeTypeOfFormat(format);
    if (!d || !d->hasFormat(mime)) return std::nullopt;
    const QByteArray bytes = d->data(mime);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void TQtClipboard::SetBytes(const std::string& format, std::vector<std::uint8_t> bytes) {
    auto* d = new QMimeData;
    d->setData(MimeTypeOfFormat(format),
               QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(d, QClipboard::Clipboard); // the clipboard owns it
}

bool TQtClipboard::HasFiles() const {
    const QMimeData* d = Current();
    if (!d || !d->hasUrls()) return false;
    for (const QUrl& u : d->urls())
        if (u.isLocalFile()) return true;
    return false;
}

std::vector<std::string> TQtClipboard::GetFiles() const {
    std::vector<std::string> files;
    const QMimeData* d = Current();
    if (!d) return files;
    for (const QUrl& u : d->urls())
        if (u.isLocalFile()) files.push_back(u.toLocalFile().toStdString());
    return files;
}

void TQtClipboard::SetFiles(const std::vector<std::string>& paths) {
    QList<QUrl> urls;
    for (const std::string& p : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    auto* d = new QMimeData;
    d->setUrls(urls);
    QGuiApplication::clipboard()->setMimeData(d, QClipboard::Clipboard);
}

} // namespace dw
