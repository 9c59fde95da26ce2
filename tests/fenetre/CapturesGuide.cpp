// Pictures of the user guide: runs the window as a user would, with its real dialog and
// boxes, and saves each step. Needs a real screen (Xvfb) to take the boxes over the window.
//
// captures-guide EXPORT NON_EXPORT DOSSIER
//   EXPORT      an export with problems, in the current folder (the dialog opens there);
//   NON_EXPORT  a file of the same folder that is no export;
//   DOSSIER     where the pictures are written.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "ApplicationControle.h"
#include "Depart.h"
#include "QuandModal.h"
#include "ReglagesDates.h"

namespace {

// Time left to the window system to map and paint what was just shown.
constexpr int AttentePeinture = 300;

QString dossierImages;
int resultat = 0;

void Enregistre(const QPixmap& image, const QString& nom) {
    const QString chemin = dossierImages + QLatin1Char('/') + nom;
    if (!image.save(chemin)) {
        std::fprintf(stderr, "captures-guide : impossible d'écrire %s\n", qPrintable(chemin));
        resultat = 1;
    }
}

// The screen around the window and the modal box or dialog over it, as the user sees them.
QPixmap Ecran(const QWidget& fenetre, const QWidget& boite) {
    const QRect zone = fenetre.frameGeometry().united(boite.frameGeometry()).adjusted(-8, -8, 8, 8);
    return QGuiApplication::primaryScreen()->grabWindow(0, zone.x(), zone.y(), zone.width(),
                                                        zone.height());
}

// Once a modal window of kind `Modal` shows, lets it paint and hands it to `action`, which
// must close it.
template <class Modal> void QuandModalPeint(std::function<void(Modal&)> action) {
    QuandModal<Modal>([action = std::move(action)](Modal& modal) {
        QTimer::singleShot(AttentePeinture, [&modal, action] { action(modal); });
    });
}

// Clicks a button of the window the way the mouse does, inside the event loop.
void Clique(TAccueil& accueil, const char* bouton) {
    accueil.findChild<QAbstractButton*>(QString::fromLatin1(bouton))->click();
}

// Types `fichier` in the open dialog and opens it; `image`, when given, is the dialog before
// it closes.
void ChoisitDansDialogue(const QString& fichier, const QString& image) {
    QuandModalPeint<QFileDialog>([fichier, image](QFileDialog& dialogue) {
        dialogue.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(fichier);
        if (image.isEmpty())
            return static_cast<QDialog&>(dialogue).accept();
        QTimer::singleShot(AttentePeinture, [&dialogue, image] {
            Enregistre(dialogue.grab(), image);
            static_cast<QDialog&>(dialogue).accept();
        });
    });
}

// Takes the box that shows over the window with it, then presses its OK button; `puis`, when
// given, runs once the box has gone.
void PrendBoite(const TAccueil& accueil, const QString& image,
                std::function<void()> puis = nullptr) {
    QuandModalPeint<QMessageBox>([&accueil, image, puis](QMessageBox& boite) {
        Enregistre(Ecran(accueil, boite), image);
        boite.accept();
        if (puis)
            QTimer::singleShot(AttentePeinture, puis);
    });
}

} // namespace

int main(int argc, char* argv[]) {
    TApplicationControle application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage : captures-guide EXPORT NON_EXPORT DOSSIER\n");
        return 2;
    }
    const QString fichierExport = QString::fromLocal8Bit(argv[1]);
    const QString nonExport = QString::fromLocal8Bit(argv[2]);
    dossierImages = QString::fromLocal8Bit(argv[3]);
    controle::LitReglagesDates();
    TAccueil Accueil;
    Accueil.show();
    QTimer::singleShot(60000, [] {
        std::fprintf(stderr, "captures-guide : une étape n'a pas abouti en une minute\n");
        QCoreApplication::exit(1);
    });

    // Each step waits for the window to repaint what the one before left.
    QTimer::singleShot(AttentePeinture, [&] {
        Enregistre(Accueil.grab(), QStringLiteral("1-depart.png"));
        ChoisitDansDialogue(fichierExport, QStringLiteral("2-dialogue.png"));
        Clique(Accueil, "BoutonOuvre");
        QTimer::singleShot(AttentePeinture, [&] {
            Enregistre(Accueil.grab(), QStringLiteral("3-ouvert.png"));
            PrendBoite(Accueil, QStringLiteral("4-copiez.png"));
            Clique(Accueil, "BoutonTraite");
            QTimer::singleShot(AttentePeinture, [&] {
                Enregistre(Accueil.grab(), QStringLiteral("5-resultats.png"));
                ChoisitDansDialogue(QStringLiteral("absent.txt"), QString());
                // The error ends this step: the refusal comes after its box.
                PrendBoite(Accueil, QStringLiteral("6-erreur.png"), [&] {
                    // A refused file ends the program once its box is closed.
                    ChoisitDansDialogue(nonExport, QString());
                    PrendBoite(Accueil, QStringLiteral("7-refus.png"));
                    Clique(Accueil, "BoutonOuvre");
                });
                Clique(Accueil, "BoutonOuvre");
            });
        });
    });
    const int fin = application.exec();
    return fin != 0 ? fin : resultat;
}
