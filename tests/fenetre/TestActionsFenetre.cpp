// The three buttons through the window: what the Open and Process actions leave on the
// controls, what the user copies from the results list, the boxes they show and where, the
// error box of a failure, and the end of the program.
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include "ApplicationTest.h"
#include "BoiteMessage.h"
#include "Depart.h"
#include "DossierTemporaire.h"
#include "Exports.h"
#include "LanceProgramme.h"
#include "ListeResultats.h"
#include "QuandModal.h"
#include "ReglagesDates.h"
#include "Windows1252.h"

namespace {

// Three problems: a surname of one letter, a bad character, a spouse surname of one letter.
std::string ExportAvecProblemes() {
    std::string octets = Entete + "\r\n";
    octets += Enregistrement("M", {{1, "0"}}) + "\r\n";
    octets += Enregistrement("M", {{1, "1"}, {11, "B"}}) + "\r\n";
    octets += Enregistrement("M", {{1, "2"}, {12, "Je^an"}}) + "\r\n";
    octets += Enregistrement("M", {{1, "3"}, {29, "R"}}) + "\r\n";
    octets += Enregistrement("M", {{1, "4"}}) + "\r\n";
    return octets;
}

// Every byte value in field 3, which every message of its record quotes, before a "^" whose
// message quotes it in its excerpt too: after a code 0 no ";" counts, so fields 3 and on are
// empty then. A one-letter surname adds a message of its own.
std::string ChaqueOctetDansLeChamp3() {
    std::string octets;
    for (int code = 0; code < 256; ++code)
        octets += Enregistrement("M", {{1, std::to_string(code)},
                                       {3, std::string("a") + static_cast<char>(code) + "^z"},
                                       {11, "B"}}) +
                  "\r\n";
    return octets;
}

// The 256 bytes in a row in the date field of one record.
std::string TousLesOctetsDansLaDate() {
    std::string tous;
    for (int code = 0; code < 256; ++code)
        tous += static_cast<char>(code);
    return Enregistrement("N", {{7, tous}}) + "\r\n" + Enregistrement("N") + "\r\n";
}

// Enough messages for the list to be laid out on a second thread: each byte in turn in the
// surname, before a "^", after a header line.
std::string GrandExportAvecEntete() {
    std::string octets = Entete + "\r\n";
    for (int i = 0; i < 3000; ++i)
        octets += Enregistrement("D", {{1, std::to_string(i)},
                                       {11, static_cast<char>(i) + std::string("^")}}) +
                  "\r\n";
    return octets;
}

struct Boite {
    QString Texte, Titre;
    QMessageBox::Icon Icone;
    QMessageBox::StandardButtons Boutons;
    QPoint Centre;
};

// Answers the next message box the user would see, keeping what it showed and where.
void RepondBoite(Boite& vue) {
    QuandModal<QMessageBox>([&vue](QMessageBox& boite) {
        vue = {boite.text(), boite.windowTitle(), boite.icon(), boite.standardButtons(),
               boite.frameGeometry().center()};
        boite.button(QMessageBox::Ok)->click();
    });
}

} // namespace

class TestActionsFenetre : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void etatsDesControles_data();
    void etatsDesControles();
    void pendantTraite();
    void copie_data();
    void copie();
    void boites_data();
    void boites();
    void erreurSansFenetreActive();
    void fin_data();
    void fin();

private:
    template <typename T = QWidget> T* Controle(const char* nom) const {
        return accueil_->findChild<T*>(QString::fromLatin1(nom));
    }
    // The next open dialog accepts `chemin`; an empty one cancels it.
    void Choisit(const std::string& chemin) {
        accueil_->Operations().RemplaceDialogue([chemin]() -> std::optional<QString> {
            if (chemin.empty())
                return std::nullopt;
            return QString::fromStdString(chemin);
        });
    }
    void Clique(const char* bouton) { QTest::mouseClick(Controle(bouton), Qt::LeftButton); }

    std::unique_ptr<DossierTemporaire> dossier_;
    std::unique_ptr<TAccueil> accueil_;
    QStringList boitesVues_;
};

void TestActionsFenetre::initTestCase() {
    controle::LitReglagesDates(); // as the command-line checker reads them
}

void TestActionsFenetre::init() {
    dossier_ = std::make_unique<DossierTemporaire>();
    accueil_ = std::make_unique<TAccueil>();
    boitesVues_.clear();
    accueil_->Operations().RemplaceBoite([this](const QString& texte, const QString&, int) {
        boitesVues_.append(texte);
        return 1;
    });
    accueil_->show();
    QVERIFY(QTest::qWaitForWindowExposed(accueil_.get()));
}

void TestActionsFenetre::cleanup() {
    accueil_.reset();
    dossier_.reset();
}

void TestActionsFenetre::etatsDesControles_data() {
    QTest::addColumn<QStringList>("etapes");
    QTest::addColumn<bool>("entreeVisible");
    QTest::addColumn<QRect>("placeEntree");
    QTest::addColumn<QString>("texteEntree");
    QTest::addColumn<int>("maximumProgression");
    QTest::addColumn<QString>("champType");
    QTest::addColumn<QString>("champNombre");
    QTest::addColumn<QStringList>("boites");
    const QRect petite(0, 0, 33, 25);
    const QRect agrandie(0, 0, 441, 161);
    const QString total3 = QStringLiteral("Au total : 3 erreurs trouvées");
    QTest::newRow("apres le demarrage") << QStringList{} << false << petite << "" << 100 << ""
                                        << "" << QStringList{};
    QTest::newRow("apres Ouvre") << QStringList{"Ouvre problemes"} << false << petite << "" << 6
                                 << "Mariages"
                                 << "5" << QStringList{};
    QTest::newRow("apres Traite, problemes")
        << QStringList{"Ouvre problemes", "Traite"} << true << agrandie << total3 << 6 << "Mariages"
        << "5" << QStringList{"Copiez les résultats !"};
    QTest::newRow("apres Traite, rien trouve")
        << QStringList{"Ouvre sans probleme", "Traite"} << false << petite
        << "Au total : 0 erreurs trouvées" << 4 << "Naissances"
        << "3" << QStringList{"Contrôle terminé !"};
    QTest::newRow("dialogue annule apres des problemes")
        << QStringList{"Ouvre problemes", "Traite", "Ouvre annule"} << true << agrandie << "" << 6
        << "Mariages"
        << "5" << QStringList{"Copiez les résultats !"};
    QTest::newRow("Ouvre apres des problemes")
        << QStringList{"Ouvre problemes", "Traite", "Ouvre sans probleme"} << false << agrandie
        << "" << 4 << "Naissances"
        << "3" << QStringList{"Copiez les résultats !"};
}

void TestActionsFenetre::etatsDesControles() {
    QFETCH(QStringList, etapes);
    QFETCH(bool, entreeVisible);
    QFETCH(QRect, placeEntree);
    QFETCH(QString, texteEntree);
    QFETCH(int, maximumProgression);
    QFETCH(QString, champType);
    QFETCH(QString, champNombre);
    QFETCH(QStringList, boites);
    const std::string problemes = dossier_->Ecrit("problemes.txt", ExportAvecProblemes());
    const std::string sansProbleme = dossier_->Ecrit("bon.txt", Export("N", 4, false));
    for (const QString& etape : etapes) {
        if (etape == "Ouvre problemes")
            Choisit(problemes);
        else if (etape == "Ouvre sans probleme")
            Choisit(sansProbleme);
        else if (etape == "Ouvre annule")
            Choisit({});
        Clique(etape == "Traite" ? "BoutonTraite" : "BoutonOuvre");
    }
    auto* entree = Controle<QPlainTextEdit>("Entree");
    QCOMPARE(entree->isVisible(), entreeVisible);
    QCOMPARE(entree->geometry(), placeEntree);
    const QStringList lignes = entree->toPlainText().split(u'\n');
    QCOMPARE(lignes.last(), texteEntree);
    auto* progression = Controle<QProgressBar>("Progression");
    QVERIFY(progression->isHidden());
    QCOMPARE(progression->value(), progression->minimum()); // position 1, or 0 shown as 1
    QCOMPARE(progression->maximum(), maximumProgression);
    QCOMPARE(Controle<QLineEdit>("ChampType")->text(), champType);
    QCOMPARE(Controle<QLineEdit>("ChampNombre")->text(), champNombre);
    QCOMPARE(boitesVues_, boites);
}

void TestActionsFenetre::pendantTraite() {
    // Looks at the window each time the progress bar is painted while the records are checked
    // (until the summary line comes).
    struct Observateur : QObject {
        TAccueil* Fenetre = nullptr;
        int Peintures = 0;
        QStringList Ecarts;
        bool eventFilter(QObject*, QEvent* evenement) override {
            if (evenement->type() != QEvent::Paint)
                return false;
            auto* entree = Fenetre->findChild<QPlainTextEdit*>(QStringLiteral("Entree"));
            if (entree->toPlainText().contains(QStringLiteral("Au total")))
                return false;
            ++Peintures;
            if (!entree->isHidden() || entree->size() != QSize(33, 25))
                Ecarts.append(QStringLiteral("Entree visible ou agrandie"));
            return false;
        }
    } observateur;
    observateur.Fenetre = accueil_.get();
    auto* progression = Controle<QProgressBar>("Progression");
    progression->installEventFilter(&observateur);
    bool visibleSousBoite = false;
    bool entreeSousBoite = false;
    accueil_->Operations().RemplaceBoite([&](const QString&, const QString&, int) {
        visibleSousBoite = progression->isVisible();
        entreeSousBoite = Controle("Entree")->isVisible();
        return 1;
    });
    Choisit(dossier_->Ecrit("problemes.txt", ExportAvecProblemes()));
    Clique("BoutonOuvre");
    // A Process after an earlier one that left the list enlarged.
    Controle("Entree")->setGeometry(0, 0, 441, 161);
    Controle("Entree")->show();
    Clique("BoutonTraite");
    QVERIFY(observateur.Peintures > 0);
    QCOMPARE(observateur.Ecarts, QStringList{});
    QVERIFY(visibleSousBoite);
    QVERIFY(entreeSousBoite);
    QVERIFY(progression->isHidden());
}

void TestActionsFenetre::copie_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<bool>("chaqueOctetCite");
    const auto ligne = [](const char* nom, const std::string& octets, bool cites) {
        QTest::newRow(nom) << QByteArray::fromStdString(octets) << cites;
    };
    ligne("chaque octet dans le champ 3", ChaqueOctetDansLeChamp3(), true);
    ligne("les 256 octets dans la date", TousLesOctetsDansLaDate(), false);
    ligne("grand export avec entete", GrandExportAvecEntete(), true);
}

// The whole list copied as a user does it (select all, then copy by keys or by the context
// menu) or dragged is what the command-line checker writes for the same export, in UTF-8;
// code 0, which a text clipboard cannot carry to most programs, as U+2400.
void TestActionsFenetre::copie() {
    QFETCH(QByteArray, octets);
    QFETCH(bool, chaqueOctetCite);
    const std::string chemin = dossier_->Ecrit("releve.txt", octets.toStdString());
    const Execution verificateur = Lance(CONTROLE_EXPORT, {"--sans-copie", chemin});
    QCOMPARE(verificateur.Statut, 1); // problems found
    QString attendu = QString::fromUtf8(verificateur.Sortie);
    attendu.replace(QChar(0), QChar(0x2400));

    Choisit(chemin);
    Clique("BoutonOuvre");
    Clique("BoutonTraite");
    auto* entree = Controle<TListeResultats>("Entree");
    QVERIFY(entree->isVisible());
    QClipboard* pressePapiers = QGuiApplication::clipboard();
    const auto copie = [&](const char* comment) {
        const QMimeData* donnees = pressePapiers->mimeData();
        QVERIFY2(donnees != nullptr, comment);
        QVERIFY2(donnees->formats() == QStringList{"text/plain"}, comment);
        QVERIFY2(donnees->text() == attendu, comment);
    };

    pressePapiers->clear();
    QTest::keyClick(entree, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(entree, Qt::Key_C, Qt::ControlModifier);
    copie("Ctrl+A, Ctrl+C");

    pressePapiers->clear();
    const std::unique_ptr<QMenu> menu(entree->createStandardContextMenu());
    auto* copier = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
    QVERIFY(copier != nullptr && copier->isEnabled());
    copier->trigger();
    copie("menu contextuel");

    const std::unique_ptr<QMimeData> glisse(entree->createMimeDataFromSelection());
    QCOMPARE(glisse->text(), attendu);

    if (chaqueOctetCite) {
        // Not an empty comparison: every byte that a line can hold is in the copy (an LF ends
        // a line, a lone CR is dropped from it, a Ctrl-Z ends its text).
        for (int code = 0; code < 256; ++code) {
            if (code == '\n' || code == '\r' || code == 26)
                continue;
            const QChar attenduPourOctet =
                code == 0 ? QChar(0x2400)
                          : QChar(controle::CaractereWindows1252(static_cast<unsigned char>(code)));
            QVERIFY2(attendu.contains(attenduPourOctet), qPrintable(QString::number(code)));
        }
    }

    // A selection short of the end is the lines it holds, with no line break added.
    QTextCursor premiere(entree->document());
    premiere.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    entree->setTextCursor(premiere);
    QTest::keyClick(entree, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(pressePapiers->text(), attendu.section(u'\n', 0, 0));
}

void TestActionsFenetre::boites_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QMessageBox::Icon>("icone");
    // The title of a program file named TestActionsFenetre.
    QTest::newRow("fichier introuvable") << "absent.txt"
                                         << "Fichier introuvable."
                                         << "Testactionsfenetre" << QMessageBox::Critical;
    QTest::newRow("pas un export") << "pas-export.txt"
                                   << "Ce n'est pas un fichier export de Veloran 3!"
                                   << "Attention !" << QMessageBox::Critical;
    QTest::newRow("problemes") << "problemes.txt"
                               << "Copiez les résultats !"
                               << "Bravo !" << QMessageBox::Information;
}

void TestActionsFenetre::boites() {
    QFETCH(QString, fichier);
    QFETCH(QString, texte);
    QFETCH(QString, titre);
    QFETCH(QMessageBox::Icon, icone);
    dossier_->Ecrit("problemes.txt", ExportAvecProblemes());
    dossier_->Ecrit("pas-export.txt", "Nom;Prenom\r\nMARTIN;Jean\r\n");
    TAccueil accueil; // its own boxes, not the answers of init()
    accueil.show();
    // Another window has the activation, as the dialog had a moment before.
    QWidget autre;
    autre.setGeometry(600, 450, 150, 100);
    autre.show();
    autre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&autre));
    accueil.Operations().RemplaceDialogue([&] {
        return std::optional(QString::fromStdString(dossier_->Chemin(fichier.toStdString())));
    });
    Boite vue;
    RepondBoite(vue);
    QTest::mouseClick(accueil.findChild<QWidget*>(QStringLiteral("BoutonOuvre")), Qt::LeftButton);
    if (fichier == "problemes.txt")
        QTest::mouseClick(accueil.findChild<QWidget*>(QStringLiteral("BoutonTraite")),
                          Qt::LeftButton);
    QCOMPARE(vue.Texte, texte);
    QCOMPARE(vue.Titre, titre);
    QCOMPARE(vue.Icone, icone);
    QCOMPARE(vue.Boutons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(accueil.isVisible()); // the program goes on

    // Centred on the window, wherever the box comes from: where a box that the window shows
    // itself stands, whatever its size, and about the window's centre (the toolkit allows
    // for a frame it guesses).
    Boite reference;
    RepondBoite(reference);
    MontreBoiteMessage(&accueil, QStringLiteral("Une boîte bien plus large que les autres"),
                       QStringLiteral("Bravo !"), controle::MB_ICONINFORMATION);
    QVERIFY((vue.Centre - reference.Centre).manhattanLength() <= 1);
    QVERIFY((reference.Centre - accueil.frameGeometry().center()).manhattanLength() <= 50);
}

// A failure outside any window's event, while no window is active: the box still stands over
// the program's window, where its own boxes stand, not in the middle of the screen.
void TestActionsFenetre::erreurSansFenetreActive() {
    QApplication::setActiveWindow(nullptr);
    Boite vue;
    RepondBoite(vue);
    QTimer::singleShot(0, [] { throw std::runtime_error("Erreur E/S 5"); });
    QTRY_VERIFY(!vue.Texte.isEmpty());
    QCOMPARE(vue.Texte, "Erreur E/S 5.");
    QCOMPARE(vue.Titre, "Testactionsfenetre");
    Boite reference;
    RepondBoite(reference);
    MontreBoiteMessage(accueil_.get(), QStringLiteral("Copiez les résultats !"),
                       QStringLiteral("Bravo !"), controle::MB_ICONINFORMATION);
    QVERIFY((vue.Centre - reference.Centre).manhattanLength() <= 1);
}

void TestActionsFenetre::fin_data() {
    QTest::addColumn<QString>("comment");
    QTest::newRow("Quitte") << "Quitte";
    QTest::newRow("fermeture de la fenetre") << "fermeture";
    QTest::newRow("fichier refuse") << "refus";
}

void TestActionsFenetre::fin() {
    QFETCH(QString, comment);
    Choisit(dossier_->Ecrit("pas-export.txt", "Nom;Prenom\r\nMARTIN;N\r\n"));
    QTimer::singleShot(0, [&] {
        if (comment == "Quitte")
            Clique("BoutonQuite");
        else if (comment == "fermeture")
            accueil_->close();
        else
            Clique("BoutonOuvre");
    });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // the loop did not end
    QCOMPARE(QApplication::exec(), 0);
    if (comment == "refus") {
        // The refusing action went on to its end before the program ended.
        QCOMPARE(boitesVues_, QStringList{"Ce n'est pas un fichier export de Veloran 3!"});
        QCOMPARE(Controle<QLineEdit>("ChampType")->text(), "Divers");
    }
}

QTEST_MAIN_CONTROLE(TestActionsFenetre)
#include "TestActionsFenetre.moc"
