// The window on a 1024 x 768 screen scaled twice (run with QT_SCALE_FACTOR=2, or on a screen
// of 192 dpi): 512 x 384 of the window's pixels, where the stored place would put the window
// off the bottom and the right edge.
#include <QScreen>
#include <QTest>

#include "ApplicationTest.h"
#include "Depart.h"

class TestEcranAgrandi : public QObject {
    Q_OBJECT

private slots:
    void placeDansLEcran();
};

void TestEcranAgrandi::placeDansLEcran() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 512, 384));
    TAccueil accueil;
    accueil.show();
    QVERIFY(QTest::qWaitForWindowExposed(&accueil));
    // Moved just enough for the stored outer size, 460 x 307, to fit.
    QCOMPARE(accueil.pos(), QPoint(512 - 460, 384 - 307));
    QCOMPARE(accueil.size(), QSize(444, 269)); // the layout is not squeezed
    QVERIFY(
        QGuiApplication::primaryScreen()->availableGeometry().contains(accueil.frameGeometry()));
}

QTEST_MAIN_CONTROLE(TestEcranAgrandi)
#include "TestEcranAgrandi.moc"
