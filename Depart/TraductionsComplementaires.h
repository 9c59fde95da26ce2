#pragma once
#include <QTranslator>

// The French texts that Qt's own catalogue lacks: the file types that the file dialog shows
// for a folder, a drive and the files it cannot name ("Folder" would stand among French).
class TTraductionsComplementaires : public QTranslator {
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(const char* contexte, const char* texte, const char* precision = nullptr,
                      int nombre = -1) const override;
    bool isEmpty() const override { return false; }
};
