// What the installed program gives a new user: the first start in a folder seeded by the
// launcher shows the intro and no message box, the default offsets print a readable test page
// inside an A4 sheet, and the gong is a short PCM sound that Qt plays.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <cmath>

#include "io/coupon_pages.h"
#include "io/offset_files.h"
#include "report/fault_text.h"
#include "support/start_directory.h"
#include "support/widget_helpers.h"
#include "ui/shell/intro_screen.h"
#include "ui/shell/program_look.h"
#include "ui/shell/tform1.h"

namespace {

// Folder of the installed data; the seeded copies and the gong are read from here, never from the
// working folder.
const QString Share = QStringLiteral(KOMBINATOR_SHARE);
// Eight files copied into the fresh folder before the form starts, so the form finds what the
// launcher would have put there.
const QStringList SeededFiles = {"PX1.txt", "X1X2.txt", "PY1.txt", "Y1Y2.txt", "PYK.txt", "PYZ.txt", "PNR.txt", "Gong.wav"};

// Reads size bytes from offset at as a little-endian unsigned number by walking from the highest
// byte down and shifting each in, so bytes 0x10 0x27 give 0x2710 = 10000; callers cast to qint16
// when the bytes hold a signed sample.
qint64 Le(const QByteArray& bytes, int at, int size) {
    qint64 v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Root mean square of count 16-bit samples starting at sample firstSample, counted from byte 44
// where the canonical WAV header ends; each value sits at 44 + 2 * index and is read as signed.
double Rms(const QByteArray& bytes, int firstSample, int count) {
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        const auto s = static_cast<qint16>(Le(bytes, 44 + 2 * (firstSample + i), 2));
        sum += double(s) * s;
    }
    return std::sqrt(sum / count);
}

}  // namespace

class TestDesktopStart : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first slot, so fonts and style match what the user sees in every test
    // here.
    void initTestCase() { ApplyProgramLook(*qApp); }

    void NewUserSeesTheIntroAndNoMessageBox() {
        testsupport::StartDirectory folder(false);  // current while the test runs
        // QFile::copy refuses an existing target, so each copy also proves the folder did not
        // already hold that file.
        for (const QString& name : SeededFiles) QVERIFY(QFile::copy(Share + "/" + name, folder.FilePath(name)));

        // Any box, from the start-up or later, is noted and closed so the test goes on.
        QStringList boxes;
        // Polls rather than waits, because a modal box runs its own event loop and this timer
        // still fires inside it; done(Ok) returns from that loop so start-up can go on.
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        watch.start(20);
        // Built only after the watcher runs, so a box raised by the constructor is caught as well.
        TForm1 form;  // the real message boxes
        form.show();
        // Keeps the event loop turning for 300 ms, about fifteen watcher ticks, so any deferred
        // start-up box has time to appear.
        QTest::qWait(300);
        QCOMPARE(boxes, QStringList());
        QVERIFY(form.Intro()->isVisible());
        // Each edit, found by its object name, must show the string at the same index once padding
        // is trimmed.
        const QStringList expected = {"300", "120", "300", "100", "50", "150", "150"};
        const char* edits[] = {"MaskEdit46", "MaskEdit21", "MaskEdit23", "MaskEdit24", "MaskEdit25", "MaskEdit26", "MaskEdit22"};
        for (int i = 0; i < 7; ++i) {
            auto* edit = testsupport::Require<QLineEdit>(&form, edits[i]);
            QVERIFY(edit);
            QCOMPARE(edit->text().trimmed(), expected[i]);
        }
        testsupport::SaveScreenshot(&form, "first_start_intro");
    }

    void DefaultOffsetsPrintTheTestPageInsideA4WithEveryMarkApart() {
        // encodeName turns the folder into the local 8-bit form the loader takes; on failure the
        // English fault text becomes the failure message.
        const kombinator::Result<kombinator::PrintSettings> load =
            kombinator::LoadPrintSettings(QFile::encodeName(Share).toStdString());
        QVERIFY2(load.ok(), kombinator::FaultInEnglish(load.fault()).c_str());
        const kombinator::CouponPage page = kombinator::BuildTestPage(*load);
        QCOMPARE(page.size(), size_t(1 + 240 + 4));

        // The program prints "MS Sans Serif" 8 pt; measure it as a 600-dpi printer draws it.
        constexpr int Dpi = 600;
        // The tiny image only carries the printer's density: 600 / 0.0254 gives about 23622 dots
        // per metre, so the metrics come out in 600-dpi dots.
        QImage device(10, 10, QImage::Format_RGB32);
        device.setDotsPerMeterX(qRound(Dpi / 0.0254));
        device.setDotsPerMeterY(qRound(Dpi / 0.0254));
        QFont font("MS Sans Serif");
        font.setPointSize(8);
        const QFontMetricsF metrics(font, &device);
        QVERIFY(metrics.height() > 50);  // 8 pt is about 67 dots at 600 dpi

        // PDF output needs no real printer; with 6.35 mm margins the printable A4 area is about
        // 197.3 x 284.3 mm, roughly 4661 x 6716 dots at 600 dpi.
        QPrinter printer(QPrinter::HighResolution);
        printer.setResolution(Dpi);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35),
                                          QPageLayout::Millimeter));
        // Placed at 0,0 because the texts' x and y are taken relative to the printable area, not
        // the sheet.
        const QRectF printable(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());

        QList<QRectF> boxes;
        for (const kombinator::CouponText& t : page) {
            // Each text is boxed from its x,y as top-left, as wide as the string advances and one
            // line high.
            const QRectF box(double(t.x), double(t.y), metrics.horizontalAdvance(QString::fromStdString(t.text)),
                             metrics.height());
            QVERIFY2(printable.contains(box), qPrintable(QString("%1 at %2,%3 leaves the A4 page")
                                                           .arg(QString::fromStdString(t.text)).arg(t.x).arg(t.y)));
            boxes << box;
        }
        // Apart: at least half a millimetre of paper between any two texts.
        const double gap = 0.5 / 25.4 * Dpi;
        // Every pair once: 245 texts give 29,890 comparisons.
        for (int i = 0; i < boxes.size(); ++i)
            for (int j = i + 1; j < boxes.size(); ++j)
                QVERIFY2(!boxes[i].adjusted(-gap / 2, -gap / 2, gap / 2, gap / 2)
                              .intersects(boxes[j].adjusted(-gap / 2, -gap / 2, gap / 2, gap / 2)),
                         qPrintable(QString("texts %1 and %2 touch").arg(i).arg(j)));
    }

    void GongIsAShortDecayingPcmWavThatQtLoads() {
        QFile file(Share + "/Gong.wav");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray wav = file.readAll();
        // Larger than the 44-byte header alone and under 400 KiB.
        QVERIFY(wav.size() > 44 && wav.size() < 400 * 1024);
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        // The RIFF size counts everything after its own 8 bytes of id and size.
        QCOMPARE(Le(wav, 4, 4), qint64(wav.size() - 8));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(Le(wav, 20, 2), qint64(1));   // PCM
        QCOMPARE(Le(wav, 34, 2), qint64(16));  // bits per sample
        // Channel count sits at byte 22 and sample rate at byte 24 of the fmt chunk.
        const qint64 channels = Le(wav, 22, 2), rate = Le(wav, 24, 4);
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        const qint64 dataBytes = Le(wav, 40, 4);
        // The data chunk must fill the rest of the file, which puts the samples at byte 44 as Rms
        // assumes.
        QCOMPARE(dataBytes, qint64(wav.size() - 44));
        // Two bytes per sample per channel: for example 176,400 data bytes in mono at 44,100 Hz
        // give 2.0 s.
        const double seconds = double(dataBytes) / (2 * channels * rate);
        QVERIFY2(seconds > 1.5 && seconds < 3.0, qPrintable(QString::number(seconds)));

        // samples counts 16-bit values over all channels; tenth is one tenth of the rate, e.g.
        // 2205 at 22,050 Hz.
        const int samples = int(dataBytes / 2), tenth = int(rate / 10);
        // strike measures the first window; tail measures a window starting three windows before
        // the end.
        const double strike = Rms(wav, 0, tenth), tail = Rms(wav, samples - 3 * tenth, tenth);
        QVERIFY2(strike > 3000, qPrintable(QString::number(strike)));  // loud enough to hear
        QVERIFY2(tail < strike / 8, qPrintable(QString("%1 / %2").arg(tail).arg(strike)));  // it dies away
        // The very last 16-bit value of the file must be near silence.
        QVERIFY(std::abs(static_cast<qint16>(Le(wav, int(wav.size()) - 2, 2))) < 200);  // ends without a click

        QSoundEffect effect;
        effect.setSource(QUrl::fromLocalFile(file.fileName()));
        // setSource loads in the background; waits up to 5 s for the status to leave Null and
        // Loading, then it must be Ready and not Error.
        QVERIFY(QTest::qWaitFor([&] { return effect.status() != QSoundEffect::Loading && effect.status() != QSoundEffect::Null; }, 5000));
        QCOMPARE(effect.status(), QSoundEffect::Ready);
    }
};

QTEST_MAIN(TestDesktopStart)
#include "test_desktop_start.moc"
