#include "DialogueOuverture.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <algorithm>
#include <utility>

#include "PlaceFenetre.h"

namespace {

// Every column of the detailed list as wide as what it holds, its title included; the first
// time, the dialog widens to show them all, as far as the screen allows. Later folders keep
// the size the user has.
void ColonnesLisibles(QFileDialog& dialogue) {
    auto* liste = dialogue.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* modele = dialogue.findChild<QFileSystemModel*>();
    if (liste == nullptr || modele == nullptr)
        return;
    auto ajuste = [&dialogue, liste, modele, premiere = true](const QString& dossier) mutable {
        // The model reads other folders too (those on the way to this one).
        if (dossier != modele->filePath(liste->rootIndex()))
            return;
        for (int colonne = 0; colonne < liste->header()->count(); ++colonne)
            liste->resizeColumnToContents(colonne);
        const int manque = liste->header()->length() - liste->viewport()->width();
        if (std::exchange(premiere, false) && manque > 0) {
            const int largeurMax = dialogue.screen()->availableGeometry().width() -
                                   (dialogue.frameGeometry().width() - dialogue.width());
            dialogue.resize(std::min(dialogue.width() + manque, largeurMax), dialogue.height());
        }
    };
    QObject::connect(modele, &QFileSystemModel::directoryLoaded, liste, ajuste);
}

// No larger than the screen's area, as on a small or scaled screen Qt's starting size can be.
void TientDansLEcran(QFileDialog& dialogue, const QWidget* parent) {
    const QScreen* ecran = parent != nullptr ? parent->screen() : dialogue.screen();
    const QSize place = ecran->availableGeometry().size() - CadreHabituel;
    dialogue.resize(dialogue.size().boundedTo(place));
}

} // namespace

bool TDialogueOuverture::Execute(QWidget* parent) {
    QFileDialog dialogue(parent);
    // The desktop's own dialogs insist that an opened file exists; Qt's takes any name.
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    TientDansLEcran(dialogue, parent);
    ColonnesLisibles(dialogue);
    if (!nomFichier_.isEmpty())
        dialogue.selectFile(nomFichier_);
    if (dialogue.exec() != QDialog::Accepted)
        return false;
    nomFichier_ = dialogue.selectedFiles().value(0);
    return true;
}
