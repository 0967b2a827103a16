#pragma once

#include "sound/AudioOutput.h"

#include <QIODevice>
#include <QObject>

#include <functional>
#include <memory>

namespace dorvane {

/// One open stream to the system's sound server, pulling its sound from a device.
class AudioSinkHandle
{
public:
    virtual ~AudioSinkHandle() = default;
    /// True while the stream is open and has not failed.
    virtual bool running() const = 0;
};

/// Opens streams to the sound server: the system's default output through Qt Multimedia, or a
/// test's device that can disappear.
class AudioSinkOpener
{
public:
    virtual ~AudioSinkOpener() = default;
    /// A started stream in the program's sound format that reads from device; null when there
    /// is no output device or it cannot be opened. failed is called on the window's thread when
    /// the stream stops with an error (the server went away, the device was unplugged); the
    /// handle may be destroyed from there.
    virtual std::unique_ptr<AudioSinkHandle> open(QIODevice &device,
                                                  std::function<void()> failed) = 0;
};

/// The streams of Qt Multimedia's QAudioSink on the system's default output device.
std::unique_ptr<AudioSinkOpener> systemAudioSinks();

/// The sound output: a stream opened when a sound first plays and let go after a second of
/// silence. It pulls the sound from its source as the device needs it. A stream that fails is
/// let go at once, nothing is reported, and the next sound opens a new one.
class QtAudioOutput : public QObject, public AudioOutput
{
    Q_OBJECT

public:
    explicit QtAudioOutput(std::unique_ptr<AudioSinkOpener> sinks = systemAudioSinks());
    ~QtAudioOutput() override;

    bool start(AudioSource &source) override;
    void stop() override;

    /// What the stream reads: the source's frames, silence while the source has none.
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

private:
    void sinkFailed();
    void releaseWhenSilent();

    std::unique_ptr<AudioSinkOpener> m_sinks;
    AudioSource *m_source = nullptr;
    std::unique_ptr<AudioSinkHandle> m_sink;
    PullDevice m_device;
    qint64 m_silentFrames = 0;
};

} // namespace dorvane
