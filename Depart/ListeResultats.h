#pragma once
#include <QPlainTextEdit>

// The results list (`Entree`). It shows control bytes as pictures, but what leaves it (copy,
// the X selection, drag and drop) is the messages' own plain text, with no rich version that
// another program could prefer. A selection that reaches the end of the list ends with a line
// break, as every message line does: the whole list copied is the checker's output.
class TListeResultats : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TListeResultats(QWidget* parent = nullptr);

    // Public, as it is what a drag carries: tests look at it without a drag.
    QMimeData* createMimeDataFromSelection() const override;
};
