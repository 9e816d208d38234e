#pragma once

#include <QString>
#include <QStringList>

namespace cellstore {

enum class MessageIcon { Information, Warning, Error, Question };

// Every message, question and file or print dialog goes through this, so the
// core never opens a window and tests can answer in the user's place.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void message(const QString& text, const QString& title, MessageIcon icon) = 0;
    // A Yes/No question with No preselected; true for Yes.
    virtual bool ask(const QString& text, const QString& title) = 0;
    // A file to open; an empty text when the user cancels.
    virtual QString openFile(const QString& caption, const QString& folder,
                             const QString& filter) = 0;
    // A file to save to; an empty text when the user cancels.
    virtual QString saveFile(const QString& caption, const QString& suggested,
                             const QString& filter) = 0;
};

// A Dialogs that answers from a script and records what was said (tests).
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString text, title;
        MessageIcon icon;
    };
    QList<Shown> shown;
    QList<bool> answers; // answers to ask(), taken in order; No when none left
    QStringList files;   // answers to openFile()/saveFile(), in order

    void message(const QString& text, const QString& title, MessageIcon icon) override {
        shown.append({text, title, icon});
    }
    bool ask(const QString& text, const QString& title) override {
        shown.append({text, title, MessageIcon::Question});
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    QString openFile(const QString&, const QString&, const QString&) override {
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    QString saveFile(const QString&, const QString&, const QString&) override {
        return files.isEmpty() ? QString() : files.takeFirst();
    }
};

} // namespace cellstore
