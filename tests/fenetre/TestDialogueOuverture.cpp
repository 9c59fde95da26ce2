// The open dialog as a French user sees it (run under a French locale): what it accepts,
// what it proposes again, every text in French, every column as wide as what it holds.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTreeView>

#include "ApplicationTest.h"
#include "DialogueOuverture.h"
#include "DossierTemporaire.h"
#include "QuandModal.h"

namespace {

// Every text that the dialog shows: its caption, labels, buttons, lists, tooltips.
QStringList TextesVisibles(QFileDialog& dialogue) {
    QStringList textes{dialogue.windowTitle()};
    for (QWidget* controle : dialogue.findChildren<QWidget*>()) {
        if (!controle->isVisible())
            continue;
        if (auto* etiquette = qobject_cast<QLabel*>(controle))
            textes << etiquette->text();
        else if (auto* bouton = qobject_cast<QAbstractButton*>(controle))
            textes << bouton->text();
        else if (auto* liste = qobject_cast<QComboBox*>(controle);
                 liste != nullptr && !liste->isEditable())
            for (int i = 0; i < liste->count(); ++i)
                textes << liste->itemText(i);
        textes << controle->toolTip();
    }
    textes.removeAll(QString());
    textes.sort();
    return textes;
}

// The titles of the columns narrower than what they hold, title included.
QStringList ColonnesEtroites(QTreeView& liste) {
    QStringList etroites;
    for (int colonne = 0; colonne < liste.header()->count(); ++colonne) {
        const int besoin =
            std::max(static_cast<QAbstractItemView&>(liste).sizeHintForColumn(colonne),
                     liste.header()->sectionSizeHint(colonne));
        if (liste.header()->sectionSize(colonne) < besoin)
            etroites << liste.model()->headerData(colonne, Qt::Horizontal).toString();
    }
    return etroites;
}

} // namespace

class TestDialogueOuverture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void nomAccepte();
    void francaisEtLisible();

private:
    QWidget fenetre_;
    DossierTemporaire configuration_;
};

void TestDialogueOuverture::initTestCase() {
    // Qt's dialog keeps its column widths, among others, in the user's configuration: what
    // other runs left there must not hide what this one does.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(configuration_.Racine().string()));
}

void TestDialogueOuverture::nomAccepte() {
    TDialogueOuverture OpenDialog;
    const QString absent = QDir::temp().filePath(
        QStringLiteral("absent-%1.txt").arg(QCoreApplication::applicationPid()));
    QVERIFY(!QFileInfo::exists(absent));

    // The user types the name of a file that does not exist: it is accepted.
    QString titre;
    QuandModal<QFileDialog>([&](QFileDialog& dialogue) {
        titre = dialogue.windowTitle();
        auto* nom = dialogue.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nom != nullptr);
        QCOMPARE(nom->text(), QString());
        nom->setText(absent);
        QTest::keyClick(nom, Qt::Key_Return);
    });
    QVERIFY(OpenDialog.Execute(&fenetre_));
    QCOMPARE(OpenDialog.NomFichier(), absent);
    QCOMPARE(titre, QStringLiteral("Ouvrir")); // Qt's own texts, in French

    // The next time, it proposes that path; cancelled, it keeps it.
    QStringList propose;
    QuandModal<QFileDialog>([&](QFileDialog& dialogue) {
        propose = dialogue.selectedFiles();
        dialogue.reject();
    });
    QVERIFY(!OpenDialog.Execute(&fenetre_));
    QCOMPARE(propose, QStringList{absent});
    QCOMPARE(OpenDialog.NomFichier(), absent);
}

void TestDialogueOuverture::francaisEtLisible() {
    const DossierTemporaire dossier;
    QVERIFY(QDir().mkdir(QString::fromStdString(dossier.Chemin("sous-dossier"))));
    dossier.Ecrit("document avec un nom assez long pour la colonne.txt", "texte");
    dossier.Ecrit("releve.txt", "texte");
    dossier.Ecrit("sansextension", "texte");
    // Opens where the file accepted the time before lies.
    TDialogueOuverture OpenDialog;
    QuandModal<QFileDialog>([&](QFileDialog& dialogue) {
        auto* nom = dialogue.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        nom->setText(QString::fromStdString(dossier.Chemin("releve.txt")));
        QTest::keyClick(nom, Qt::Key_Return);
    });
    QVERIFY(OpenDialog.Execute(&fenetre_));

    QStringList textes;
    QMap<QString, QString> types;
    QStringList titresColonnes, dates;
    QuandModal<QFileDialog>([&](QFileDialog& dialogue) {
        const auto ferme = qScopeGuard([&] { dialogue.reject(); }); // also when a check fails
        auto* liste = dialogue.findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* modele = dialogue.findChild<QFileSystemModel*>();
        QVERIFY(liste != nullptr && liste->isVisible() && modele != nullptr);
        const auto racine = [&] { return liste->rootIndex(); };
        QTRY_COMPARE(modele->rowCount(racine()), 4);
        textes = TextesVisibles(dialogue);
        for (int colonne = 0; colonne < modele->columnCount(racine()); ++colonne)
            titresColonnes << modele->headerData(colonne, Qt::Horizontal).toString();
        for (int ligne = 0; ligne < modele->rowCount(racine()); ++ligne) {
            const QModelIndex nom = modele->index(ligne, 0, racine());
            types[nom.data().toString()] = nom.siblingAtColumn(2).data().toString();
            dates << nom.siblingAtColumn(3).data().toString();
        }
        // The widths follow once the folder is read: nothing cut...
        QTRY_COMPARE(ColonnesEtroites(*liste), QStringList{});
        // ...and, at the dialog's starting size, nothing to scroll to.
        QTRY_VERIFY2(liste->header()->length() <= liste->viewport()->width(),
                     qPrintable(QStringLiteral("%1 > %2, dialogue %3, ecran %4")
                                    .arg(liste->header()->length())
                                    .arg(liste->viewport()->width())
                                    .arg(dialogue.width())
                                    .arg(dialogue.screen()->availableGeometry().width())));
    });
    QVERIFY(!OpenDialog.Execute(&fenetre_));

    const QStringList attendus = {
        "&Nom de fichier :",
        "&Ouvrir",
        "Annuler",
        "Créer un nouveau dossier",
        "Dossier parent",
        "Fichiers de type :",
        "Ouvrir",
        "Précédent",
        "Suivant",
        "Tous les fichiers (*)",
        "Voir dans :",
        "Vue détaillée",
        "Vue en liste",
    };
    textes.removeAll(QString::fromStdString(dossier.Racine().string())); // "Voir dans"
    QCOMPARE(textes.join(u'|'), attendus.join(u'|'));
    QCOMPARE(titresColonnes, (QStringList{"Nom", "Taille", "Type", "Dernière modification"}));
    QCOMPARE(types["sous-dossier"], "Dossier");
    QCOMPARE(types["releve.txt"], "document texte brut");
    QCOMPARE(types["sansextension"], "document texte brut");
    static const QRegularExpression dateFrancaise(
        QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"));
    for (const QString& date : dates)
        QVERIFY2(dateFrancaise.match(date).hasMatch(), qPrintable(date));
}

QTEST_MAIN_CONTROLE(TestDialogueOuverture)
#include "TestDialogueOuverture.moc"
