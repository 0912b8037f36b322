/*
 * Sits between a line edit and its events and lets through only input that keeps the number valid.
 * Typed keys are judged against the present text and, if good, left for the field to insert;
 * pastes are taken over completely, from the shortcut and from the context menu, and go through
 * one function that judges the whole text before it inserts anything. The length limit is checked
 * separately on both paths.
 */
#include "app/data/ui/FiltroTeclaNumerica.h"

#include "app/data/Auxiliares.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

FiltroTeclaNumerica::FiltroTeclaNumerica(QLineEdit *campo, int casas, bool permiteNegativo)
    : QObject(campo), campo_(campo), casas_(casas), permiteNegativo_(permiteNegativo)
{
    // A drop would bring text in without a key press or a paste, past both checks.
    campo_->setAcceptDrops(false);
    campo_->installEventFilter(this);
}

bool FiltroTeclaNumerica::AceitaTecla(QChar tecla) const
{
    return FiltraTecla(campo_->text(), static_cast<int>(campo_->selectedText().size()), tecla, casas_,
                       permiteNegativo_)
           != kTeclaRecusada;
}

bool FiltroTeclaNumerica::Cola(const QString &texto)
{
    // The keys one by one (the selection counted for none, so only the key itself is
    // judged), then the field as it would read, judged as its last key.
    const qsizetype inicio = campo_->hasSelectedText() ? campo_->selectionStart() : campo_->cursorPosition();
    const qsizetype tamanho = campo_->selectedText().size();
    // With "12.5" in the field, "2" selected and "34" pasted, this is "134.5"; with no selection
    // the length is 0 and the text goes in at the cursor.
    const QString resultado = QString(campo_->text()).replace(inicio, tamanho, texto);
    bool aceito = true;
    for (const QChar c : texto)
        aceito = aceito && FiltraTecla(QString(), 1, c, casas_, permiteNegativo_) != kTeclaRecusada;
    if (comprimentoMaximo_ > 0 && resultado.size() > comprimentoMaximo_)
        aceito = false;
    // For "134.5" the key "5" is judged after "134.". An empty result has no last key and is
    // accepted.
    if (aceito && !resultado.isEmpty())
        aceito = FiltraTecla(resultado.chopped(1), 0, resultado.back(), casas_, permiteNegativo_)
                 != kTeclaRecusada;
    if (!aceito) {
        QApplication::beep();
        return false;
    }
    // insert replaces the selection itself, so the field ends up with the text judged above.
    campo_->insert(texto);
    return true;
}

bool FiltroTeclaNumerica::MostraMenu(const QPoint &posicaoGlobal)
{
    QMenu *menu = campo_->createStandardContextMenu();
    if (QAction *colar = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        // The field's own paste is cut off from the action; left connected, it would insert the
        // text unchecked.
        disconnect(colar, &QAction::triggered, nullptr, nullptr);
        connect(colar, &QAction::triggered, this, [this] { Cola(QApplication::clipboard()->text()); });
    }
    menu->exec(posicaoGlobal);
    delete menu;
    return true;
}

bool FiltroTeclaNumerica::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != campo_)
        return false;
    if (evento->type() == QEvent::ContextMenu)
        return MostraMenu(static_cast<QContextMenuEvent *>(evento)->globalPos());
    if (evento->type() != QEvent::KeyPress)
        return false;

    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (tecla->matches(QKeySequence::Paste)) {
        Cola(QApplication::clipboard()->text());
        // Handled even when the paste was refused, or the field would go on to paste the text
        // itself.
        return true;
    }
    if (tecla->key() == Qt::Key_Backspace)
        return false;
    // Shortcuts and navigation keys carry no character to judge.
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return false;
    const QString texto = tecla->text();
    // Return, Tab, Escape and Delete carry control characters as text; the field handles them
    // itself.
    if (texto.isEmpty() || texto.at(0).unicode() < ' ' || texto.at(0).unicode() == 0x7F)
        return false;
    // The selection is about to be replaced, so it does not count: 6 characters with 2 selected
    // and 1 typed make 5.
    const qsizetype depois = campo_->text().size() - campo_->selectedText().size() + texto.size();
    if (comprimentoMaximo_ > 0 && depois > comprimentoMaximo_) {
        QApplication::beep();
        return true;
    }
    for (const QChar c : texto) {
        if (!AceitaTecla(c)) {
            QApplication::beep();
            return true;
        }
    }
    // Nothing was inserted here; the accepted key goes on to the field, which types it.
    return false;
}
