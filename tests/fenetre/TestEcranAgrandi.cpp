// The window on a 1024 x 768 screen scaled twice (run with QT_SCALE_FACTOR=2, or on a screen
// of 192 dpi): 512 x 384 of the window's pixels, where the stored place would put the window
// off the bottom and the right edge.
#include <QFileDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "ApplicationTest.h"
#include "Depart.h"

class TestEcranAgrandi : public QObject {
    Q_OBJECT

private slots:
    void placeDansLEcran();
    void dialogueDansLEcran();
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

// Qt's starting size for its file dialog is larger than this screen: it is brought within it.
void TestEcranAgrandi::dialogueDansLEcran() {
    TAccueil accueil;
    accueil.show();
    QSize taille;
    QTimer::singleShot(0, [&] {
        QWidget* dialogue = QApplication::activeModalWidget();
        QVERIFY(qobject_cast<QFileDialog*>(dialogue) != nullptr);
        taille = dialogue->frameGeometry().size();
        QMetaObject::invokeMethod(dialogue, "reject");
    });
    accueil.BoutonOuvreClick();
    QVERIFY(taille.isValid());
    const QSize ecran = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY2(taille.width() <= ecran.width() && taille.height() <= ecran.height(),
             qPrintable(QStringLiteral("%1x%2").arg(taille.width()).arg(taille.height())));
}

QTEST_MAIN_CONTROLE(TestEcranAgrandi)
#include "TestEcranAgrandi.moc"
