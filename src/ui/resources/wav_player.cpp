/*
 * Feeds a WAV's samples to a Qt audio sink without copying them: Play checks the format and the
 * device first, and only then fills the chain from FBytes through FSamples and FBuffer to FSink.
 */
#include "resources/wav_player.h"

#include "resources/wav_format.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace dw {

TWavPlayer::TWavPlayer(QObject* parent) : QObject(parent) {}

TWavPlayer::~TWavPlayer() { Stop(); }

// Takes the chain down from the reading end, because the sink reads through FBuffer straight out
// of FBytes.
void TWavPlayer::Stop() {
    if (FSink) FSink->stop();
    FSink.reset();
    FBuffer.close();
    FSamples.clear();
    FBytes.clear();
}

bool TWavPlayer::Playing() const { return FSink && FSink->state() == QAudio::ActiveState; }

QString TWavPlayer::Play(std::vector<std::uint8_t> wav) {
    Stop();
    const std::optional<TWavFormat> f = ParseWav(wav);
    if (!f) return "Not a PCM sound of 8 or 16 bits";
    QAudioFormat format;
    format.setSampleRate(f->Rate);
    format.setChannelCount(f->Channels);
    format.setSampleFormat(f->Bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return "No sound output device";
    if (!device.isFormatSupported(format)) return "The sound device cannot play this format";
    FBytes = std::move(wav);
    // fromRawData only points into FBytes, so the bytes have to be moved there first. DataStart is
    // an offset and still holds after the move.
    FSamples = QByteArray::fromRawData(reinterpret_cast<const char*>(FBytes.data()) + f->DataStart,
                                       static_cast<qsizetype>(f->DataSize));
    FBuffer.setData(FSamples);
    FBuffer.open(QIODevice::ReadOnly);
    FSink = std::make_unique<QAudioSink>(device, format);
    FSink->start(&FBuffer);
    return {};
}

} // namespace dw
