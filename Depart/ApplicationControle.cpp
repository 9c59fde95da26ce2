#include "ApplicationControle.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QWidget>
#include <algorithm>

#include "BoiteMessage.h"
#include "Erreurs.h"
#include "OperationsFenetre.h"
#include "ReglagesDates.h"
#include "StyleControle.h"
#include "TitreApplication.h"

namespace {

constexpr int TaillesIcone[] = {16, 24, 32, 48, 64, 72, 96, 128};

QIcon IconeProgramme() {
    QIcon icone;
    for (const int taille : TaillesIcone)
        icone.addFile(QStringLiteral(":/icones/controle-%1.png").arg(taille),
                      QSize(taille, taille));
    return icone;
}

} // namespace

TApplicationControle::TApplicationControle(int& argc, char** argv) : QApplication(argc, argv) {
    // Only the name: a display name would be appended to every window caption.
    setApplicationName(TitreApplication(applicationFilePath()));
    // Names the desktop entry and icon installed with the program: the taskbar and the task
    // switcher show the application through it.
    setDesktopFileName(QStringLiteral(CONTROLE_ID));
    setWindowIcon(IconeProgramme());
    setStyle(new TStyleControle);
    if (traductions_.load(QStringLiteral("qtbase_fr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&traductions_);
    installTranslator(&complements_);
}

bool TApplicationControle::notify(QObject* destinataire, QEvent* evenement) {
    try {
        return QApplication::notify(destinataire, evenement);
    } catch (const std::exception& erreur) {
        const auto* controle = qobject_cast<const QWidget*>(destinataire);
        MontreErreur(erreur, controle != nullptr ? controle->window() : nullptr);
        return false;
    }
}

void TApplicationControle::MontreErreur(const std::exception& erreur, QWidget* fenetre) {
    // Right after a dialog has closed, the window system may not yet have given the activation
    // back: the window where the failure happened is known better than the active one, and
    // without either the box still stands over the program's window, not the screen.
    if (fenetre == nullptr || !fenetre->isVisible())
        fenetre = activeWindow();
    if (fenetre == nullptr)
        fenetre = FenetrePrincipale();
    MontreBoiteMessage(
        fenetre, QString::fromStdString(controle::TexteBoiteErreur(controle::MessageEchec(erreur))),
        applicationName(), controle::MB_ICONERREUR);
}

QWidget* TApplicationControle::FenetrePrincipale() {
    const QWidgetList fenetres = topLevelWidgets();
    const auto principale = std::find_if(fenetres.begin(), fenetres.end(), [](QWidget* fenetre) {
        return fenetre->isVisible() && fenetre->windowType() == Qt::Window;
    });
    return principale != fenetres.end() ? *principale : nullptr;
}

bool TApplicationControle::event(QEvent* evenement) {
    // The date settings follow the user's locale between two checks, never during one.
    if (evenement->type() == QEvent::LocaleChange)
        controle::LitReglagesDates();
    return QApplication::event(evenement);
}
