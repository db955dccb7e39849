#pragma once
// Plays a WAV held in memory through Qt Multimedia; a new sound stops the one playing.
#include <QBuffer>
#include <QObject>
#include <QString>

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

    // Empty when it plays; else why not (no PCM WAV, no sound device), and nothing plays.
    QString Play(std::vector<std::uint8_t> wav);
    void Stop();
    bool Playing() const;

private:
    std::vector<std::uint8_t> FBytes; // kept while the sound may play
    QByteArray FSamples;
    QBuffer FBuffer;
    std::unique_ptr<QAudioSink> FSink;
};

} // namespace dw
