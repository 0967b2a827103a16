#include "QtAudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include <cstring>
#include <span>

namespace dorvane {

namespace {

constexpr qint64 kBytesPerFrame = kAudioChannels * qint64(sizeof(std::int16_t));
/// A tenth of a second of sound is kept ahead in the device.
constexpr qint64 kBufferBytes = kAudioSampleRate / 10 * kBytesPerFrame;
/// After a second of silence the device is let go.
constexpr qint64 kSilenceBeforeRelease = kAudioSampleRate;

QAudioFormat programFormat()
{
    QAudioFormat format;
    format.setSampleRate(kAudioSampleRate);
    format.setChannelCount(kAudioChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

/// A QAudioSink. Qt gives a sink without a backend when the sound server cannot make one (it
/// went away since the device list was read): such a sink is never used, as every call on it
/// would crash. Once the sink has failed, nothing of it is read again.
class QtSinkHandle : public AudioSinkHandle
{
public:
    static std::unique_ptr<QtSinkHandle> open(QIODevice &device, std::function<void()> failed)
    {
        const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        const QAudioFormat format = programFormat();
        if (output.isNull() || !output.isFormatSupported(format))
            return nullptr;
        std::unique_ptr<QtSinkHandle> handle(new QtSinkHandle);
        handle->m_sink = new QAudioSink(output, format);
        if (handle->m_sink->isNull())
            return nullptr;
        handle->m_sink->setBufferSize(kBufferBytes);
        handle->m_sink->start(&device);
        if (handle->m_sink->error() != QAudio::NoError ||
            handle->m_sink->state() == QAudio::StoppedState)
            return nullptr;
        // Failures are reported from here on; one while starting is the caller's false.
        handle->m_failed = std::move(failed);
        QObject::connect(handle->m_sink, &QAudioSink::stateChanged, handle->m_sink,
                         [sink = handle.get()] { sink->onStateChanged(); });
        return handle;
    }

    ~QtSinkHandle() override
    {
        if (!m_sink)
            return;
        m_sink->disconnect();
        if (!m_broken && !m_sink->isNull())
            m_sink->stop();
        // The sink may be the sender of the signal being handled: it goes once that is over.
        m_sink->deleteLater();
    }

    bool running() const override
    {
        return !m_broken && m_sink && !m_sink->isNull() && m_sink->state() != QAudio::StoppedState;
    }

private:
    QtSinkHandle() = default;

    void onStateChanged()
    {
        // An underrun leaves the sink idle, which is no failure; any other stop with an error
        // is.
        if (m_broken || m_sink->state() != QAudio::StoppedState ||
            m_sink->error() == QAudio::NoError)
            return;
        m_broken = true;
        // The output may let this handle go from here: nothing of it is touched afterwards.
        if (const std::function<void()> failed = m_failed)
            failed();
    }

    QAudioSink *m_sink = nullptr;
    std::function<void()> m_failed;
    bool m_broken = false;
};

class SystemAudioSinks : public AudioSinkOpener
{
public:
    std::unique_ptr<AudioSinkHandle> open(QIODevice &device, std::function<void()> failed) override
    {
        return QtSinkHandle::open(device, std::move(failed));
    }
};

} // namespace

std::unique_ptr<AudioSinkOpener> systemAudioSinks()
{
    return std::make_unique<SystemAudioSinks>();
}

QtAudioOutput::PullDevice::PullDevice(QtAudioOutput &output)
    : m_output(output)
{
}

qint64 QtAudioOutput::PullDevice::bytesAvailable() const
{
    return kBufferBytes + QIODevice::bytesAvailable();
}

qint64 QtAudioOutput::PullDevice::readData(char *data, qint64 maxSize)
{
    const qint64 frames = maxSize / kBytesPerFrame;
    if (frames <= 0)
        return 0;
    std::span<std::int16_t> samples(reinterpret_cast<std::int16_t *>(data),
                                    std::size_t(frames * kAudioChannels));
    const std::size_t got = m_output.m_source ? m_output.m_source->render(samples) : 0;
    // The device gets whole buffers: silence after the sound, so that it does not run dry
    // while it is open.
    std::memset(samples.data() + got * kAudioChannels, 0,
                (std::size_t(frames) - got) * kAudioChannels * sizeof(std::int16_t));
    m_output.m_silentFrames = got > 0 ? 0 : m_output.m_silentFrames + frames;
    if (m_output.m_silentFrames >= kSilenceBeforeRelease)
        QTimer::singleShot(0, &m_output, &QtAudioOutput::releaseWhenSilent);
    return frames * kBytesPerFrame;
}

QtAudioOutput::QtAudioOutput(std::unique_ptr<AudioSinkOpener> sinks)
    : m_sinks(std::move(sinks))
    , m_device(*this)
{
    m_device.open(QIODevice::ReadOnly);
}

QtAudioOutput::~QtAudioOutput()
{
    m_sink.reset();
}

bool QtAudioOutput::start(AudioSource &source)
{
    m_source = &source;
    m_silentFrames = 0;
    if (m_sink && m_sink->running())
        return true;
    // A stream that stopped is let go before a new one is opened, whatever became of it.
    m_sink.reset();
    m_sink = m_sinks->open(m_device, [self = QPointer<QtAudioOutput>(this)] {
        if (self)
            self->sinkFailed();
    });
    if (!m_sink) {
        m_source = nullptr;
        return false;
    }
    return true;
}

void QtAudioOutput::stop()
{
    m_source = nullptr;
    m_sink.reset();
}

void QtAudioOutput::sinkFailed()
{
    AudioSource *source = m_source;
    stop();
    if (source)
        source->outputFailed();
}

void QtAudioOutput::releaseWhenSilent()
{
    if (m_sink && m_silentFrames >= kSilenceBeforeRelease)
        stop();
}

} // namespace dorvane
