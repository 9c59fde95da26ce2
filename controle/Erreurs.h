#pragma once
// The program's failures, named after the errors of the platform the program came from,
// since users and the messages they see know them by these texts.
#include <stdexcept>
#include <string>
#include <utility>

namespace controle {

// The file a failure concerns, when the failure knows it: a front end that names the file
// it was given can name the copy instead when the copy is at fault.
class FichierConcerne {
public:
    explicit FichierConcerne(std::string chemin) : chemin_(std::move(chemin)) {}
    virtual ~FichierConcerne() = default;
    const std::string& CheminConcerne() const noexcept { return chemin_; }

private:
    std::string chemin_;
};

// Input/output failure of the text-file layer; `Code` is the code of the failure table.
class EInOutError : public std::runtime_error, public FichierConcerne {
public:
    explicit EInOutError(int code, std::string chemin = {});
    int Code() const noexcept { return code_; }

private:
    int code_;
};

// A text that the date conversion does not take: "'%s' n'est pas une date correcte".
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A property given a value it refuses (the progress bar's range).
class EInvalidOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Failure to append a line to the results list.
class EErreurListe : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The export no longer is the file the Open action counted: changed, replaced, or shorter
// than its count.
class EExportChange : public std::runtime_error {
public:
    EExportChange();
};

// French message of an input/output code ("Fichier introuvable", "Erreur E/S 32", ...).
std::string MessageES(int code);

// The message as the error box shows it: a "." is added when the message is not empty
// and its last byte comes after "." in the code table.
std::string TexteBoiteErreur(const std::string& message);

// The French message of any failure that reaches the user: a failure to get memory is
// worded for the user, never by its C++ type name.
std::string MessageEchec(const std::exception& erreur);

// The file `erreur` concerns, or `parDefaut` when it does not say.
std::string CheminEchec(const std::exception& erreur, const std::string& parDefaut);

} // namespace controle
