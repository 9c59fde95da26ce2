#include "ListeResultats.h"

#include <QMimeData>
#include <QTextCursor>

#include "TexteAffiche.h"

TListeResultats::TListeResultats(QWidget* parent) : QPlainTextEdit(parent) {}

QMimeData* TListeResultats::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    // selectedText keeps a no-break space as it is (toPlainText would make it a space) and
    // parts lines with U+2029.
    QString texte = TexteACopier(selection.selectedText());
    texte.replace(QChar::ParagraphSeparator, u'\n');
    if (selection.hasSelection() && selection.selectionEnd() == document()->characterCount() - 1)
        texte += u'\n';
    auto* donnees = new QMimeData;
    donnees->setText(texte);
    return donnees;
}
