#pragma once
// Plays a WAV held in memory through Qt Multimedia; a new sound stops the one playing.
#include <QBuffer>
#include <QObject>

#include <cstdint>
#include <memory>
#include <vector>

class QAudioSink;

namespace dw {

class TWavPlayer : public QObject {
    Q_OBJECT
public:
    explicit TWavPlayer(QObject* parent = nullptr);
    ~TWavPlayer() override;

    // False when the bytes are no PCM WAV we can play (nothing plays then).
    bool Play(std::vector<std::uint8_t> wav);
    void Stop();
    bool Playing() const;

private:
    std::vector<std::uint8_t> FBytes; // kept while the sound may play
    QByteArray FSamples;
    QBuffer FBuffer;
    std::unique_ptr<QAudioSink> FSink;
};

} // namespace dw
