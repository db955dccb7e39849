/*
 * Reads and writes the system clipboard through Qt: byte blocks under the MIME type of their
 * format, files as a list of paths. Readers ask Current afresh and treat a null result as nothing
 * there. SetBytes and SetFiles replace the whole content, so a later call drops what an earlier
 * one put there.
 */
#include "qt_clipboard.h"

#include "containers/file_list_mime.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QUrl>

namespace dw {

namespace {

const QMimeData* Current() {
    QClipboard* c = QGuiApplication::clipboard();
    // The data belongs to the clipboard and may go when its content changes, so callers use the
    // pointer at once and don't keep it.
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
    // No value means the format is absent; a format present without bytes gives an empty vector.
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

bool TQtClipboard::HasFiles() const { return !GetFiles().empty(); }

std::vector<std::string> TQtClipboard::GetFiles() const {
    const QMimeData* d = Current();
    return d ? LocalFilesOf(*d) : std::vector<std::string>();
}

void TQtClipboard::SetFiles(const std::vector<std::string>& paths) {
    QGuiApplication::clipboard()->setMimeData(FileListMimeData(paths), QClipboard::Clipboard);
}

void TQtClipboard::Empty() { QGuiApplication::clipboard()->clear(QClipboard::Clipboard); }

} // namespace dw
