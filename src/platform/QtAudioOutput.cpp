#include "QtAudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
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

} // namespace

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

QtAudioOutput::QtAudioOutput()
    : m_device(*this)
{
}

QtAudioOutput::~QtAudioOutput()
{
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
    }
}

bool QtAudioOutput::start(AudioSource &source)
{
    m_source = &source;
    m_silentFrames = 0;
    if (m_sink && m_sink->state() != QAudio::StoppedState)
        return true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const QAudioFormat format = programFormat();
    if (device.isNull() || !device.isFormatSupported(format)) {
        m_source = nullptr;
        return false;
    }
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->setBufferSize(kBufferBytes);
    connect(m_sink.get(), &QAudioSink::stateChanged, this, &QtAudioOutput::onStateChanged);
    if (!m_device.isOpen())
        m_device.open(QIODevice::ReadOnly);
    m_sink->start(&m_device);
    if (m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
        stop();
        return false;
    }
    return true;
}

void QtAudioOutput::stop()
{
    m_source = nullptr;
    if (!m_sink)
        return;
    m_sink->disconnect(this);
    m_sink->stop();
    // The sink may be the sender of the signal being handled: it goes once that is over.
    m_sink.release()->deleteLater();
}

void QtAudioOutput::onStateChanged()
{
    // An underrun leaves the sink idle, which is no failure; any other stop with an error is.
    if (!m_sink || m_sink->state() != QAudio::StoppedState || m_sink->error() == QAudio::NoError)
        return;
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
