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
};

DORVANE_QTEST_MAIN(QtAudioOutputTest)
#include "QtAudioOutputTest.moc"
