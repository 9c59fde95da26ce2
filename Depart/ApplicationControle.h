#pragma once
#include <QApplication>
#include <QTranslator>
#include <exception>

#include "TraductionsComplementaires.h"

// The application object: its title from the program file's name, its icon, its look, French
// standard dialogs, and the error box for every exception that escapes an event handler.
class TApplicationControle : public QApplication {
    Q_OBJECT

public:
    TApplicationControle(int& argc, char** argv);

    bool notify(QObject* destinataire, QEvent* evenement) override;
    // The error box: error icon, OK, the application title as caption, the message with its
    // period, centred on `fenetre` (the window where the failure happened; the active one when
    // not given). The program goes on afterwards.
    void MontreErreur(const std::exception& erreur, QWidget* fenetre = nullptr);

protected:
    bool event(QEvent* evenement) override;

private:
    QTranslator traductions_;
    TTraductionsComplementaires complements_;
};
