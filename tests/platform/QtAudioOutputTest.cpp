#include "TestMessageFilter.h"

#include "QtAudioOutput.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>

#include <atomic>

using namespace dorvane;

namespace {

/// A source of a steady tone that counts the frames the device took.
class CountingSource : public AudioSource
{
public:
    std::size_t render(std::span<std::int16_t> samples) override
    {
        const std::size_t frames = samples.size() / kAudioChannels;
        if (frames > remaining)
            return take(remaining, samples);
        return take(frames, samples);
    }
    void outputFailed() override { failed = true; }

    std::size_t take(std::size_t frames, std::span<std::int16_t> samples)
    {
        for (std::size_t i = 0; i < frames * kAudioChannels; ++i)
            samples[i] = std::int16_t((i % 100) * 50);
        remaining -= frames;
        pulled += frames;
        return frames;
    }

    std::size_t remaining = 0;
    std::atomic<std::size_t> pulled = 0;
    bool failed = false;
};

/// A sound server in the test's hand: it can go away and come back.
class FakeSinks : public AudioSinkOpener
{
public:
    class Sink : public AudioSinkHandle
    {
    public:
        Sink(FakeSinks &server, QIODevice &device, std::function<void()> failed)
            : m_server(server)
            , m_device(device)
            , m_failed(std::move(failed))
        {
            ++m_server.streams;
            m_server.current = this;
        }
        ~Sink() override
        {
            --m_server.streams;
            if (m_server.current == this)
                m_server.current = nullptr;
        }
        bool running() const override
        {
            // A dead stream's state is never to be read.
            if (m_broken)
                qFatal("the state of a failed stream was read");
            return true;
        }
        /// Takes a tenth of a second of sound, as the server would.
        qint64 pull()
        {
            QByteArray bytes = m_device.read(4410 * 4);
            return bytes.size();
        }
        void fail()
        {
            m_broken = true;
            // The output lets this stream go from within the call.
            const std::function<void()> failed = m_failed;
            failed();
        }

    private:
        FakeSinks &m_server;
        QIODevice &m_device;
        std::function<void()> m_failed;
        bool m_broken = false;
    };

    std::unique_ptr<AudioSinkHandle> open(QIODevice &device, std::function<void()> failed) override
    {
        ++attempts;
        if (!serverRunning)
            return nullptr;
        return std::make_unique<Sink>(*this, device, std::move(failed));
    }

    bool serverRunning = true;
    int attempts = 0;
    int streams = 0;
    Sink *current = nullptr;
};

} // namespace

/// The Qt Multimedia sound output: nothing without a device, real-time pulling with one.
class QtAudioOutputTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutADeviceNothingStarts()
    {
        if (!QMediaDevices::defaultAudioOutput().isNull())
            QSKIP("this machine has a sound device");
        QtAudioOutput output;
        CountingSource source;
        source.remaining = 44100;
        QVERIFY(!output.start(source));
        QTest::qWait(100);
        QCOMPARE(source.pulled.load(), std::size_t(0));
        QVERIFY(!source.failed);
        output.stop();
    }

    void aDevicePullsTheSoundAsItPlays()
    {
        if (QMediaDevices::defaultAudioOutput().isNull())
            QSKIP("no sound device on this machine");
        QtAudioOutput output;
        CountingSource source;
        source.remaining = 44100; // one second
        QVERIFY(output.start(source));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(QTest::qWaitFor([&] { return source.remaining == 0; }, 5000));
        // The device takes the sound at its pace, not all at once.
        QVERIFY2(clock.elapsed() > 700, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!source.failed);
        // Starting again while it plays keeps the one device.
        source.remaining = 4410;
        QVERIFY(output.start(source));
        QVERIFY(QTest::qWaitFor([&] { return source.remaining == 0; }, 5000));
        // After a second of silence the device is let go; the next sound opens it again.
        QTest::qWait(1500);
        source.remaining = 4410;
        QVERIFY(output.start(source));
        QVERIFY(QTest::qWaitFor([&] { return source.remaining == 0; }, 5000));
        QVERIFY(!source.failed);
        output.stop();
    }

    void aServerThatGoesAwayIsLetGoAndTheNextSoundOpensAnew()
    {
        auto owned = std::make_unique<FakeSinks>();
        FakeSinks &server = *owned;
        QtAudioOutput output(std::move(owned));
        CountingSource source;
        source.remaining = 44100;
        QVERIFY(output.start(source));
        QVERIFY(server.current);
        QCOMPARE(server.current->pull(), qint64(4410 * 4));
        QCOMPARE(source.pulled.load(), std::size_t(4410));

        // The server stops while the sound plays: what played is over, the stream is let go.
        server.serverRunning = false;
        server.current->fail();
        QVERIFY(source.failed);
        QCOMPARE(server.streams, 0);
        // Sounds while the server is away play nothing and touch no stream.
        QVERIFY(!output.start(source));
        QVERIFY(!output.start(source));
        QCOMPARE(server.streams, 0);

        // The server is back: the next sound opens a new stream and is heard.
        server.serverRunning = true;
        source.failed = false;
        QVERIFY(output.start(source));
        QCOMPARE(server.streams, 1);
        QCOMPARE(server.current->pull(), qint64(4410 * 4));
        QCOMPARE(source.pulled.load(), std::size_t(8820));
        QVERIFY(!source.failed);
        output.stop();
        QCOMPARE(server.streams, 0);
    }

    void aStreamFailingWhileNothingPlaysIsLetGoQuietly()
    {
        auto owned = std::make_unique<FakeSinks>();
        FakeSinks &server = *owned;
        QtAudioOutput output(std::move(owned));
        CountingSource source;
        source.remaining = 10;
        QVERIFY(output.start(source));
        output.stop();
        QVERIFY(output.start(source));
        server.current->fail();
        QCOMPARE(server.streams, 0);
        QVERIFY(output.start(source));
        QCOMPARE(server.attempts, 3);
    }
};

DORVANE_QTEST_MAIN(QtAudioOutputTest)
#include "QtAudioOutputTest.moc"
