#pragma once

#include "media/AudioOutput.h"

#include <QIODevice>
#include <QObject>

#include <memory>

class QAudioSink;

namespace dorvane {

/// The sound output on Qt Multimedia: a QAudioSink on the system's default output device,
/// opened when a sound first plays and let go after a second of silence. It pulls the sound
/// from its source as the device needs it.
class QtAudioOutput : public QObject, public AudioOutput
{
    Q_OBJECT

public:
    QtAudioOutput();
    ~QtAudioOutput() override;

    bool start(AudioSource &source) override;
    void stop() override;

private:
    /// What the sink reads: the source's frames, silence while the source has none.
    class PullDevice : public QIODevice
    {
    public:
        explicit PullDevice(QtAudioOutput &output);
        bool isSequential() const override { return true; }
        qint64 bytesAvailable() const override;

    protected:
        qint64 readData(char *data, qint64 maxSize) override;
        qint64 writeData(const char *, qint64) override { return -1; }

    private:
        QtAudioOutput &m_output;
    };

    void onStateChanged();
    void releaseWhenSilent();

    AudioSource *m_source = nullptr;
    std::unique_ptr<QAudioSink> m_sink;
    PullDevice m_device;
    qint64 m_silentFrames = 0;
};

} // namespace dorvane
