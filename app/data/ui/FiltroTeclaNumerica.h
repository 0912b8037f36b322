#pragma once
// Key filter of a numeric QLineEdit: every typed key goes through FiltraTecla; a refused key
// is swallowed with a beep. Pasted text (keyboard or context menu) must pass the same rule
// as a whole, or nothing is pasted. Dropping text on the field is off.

#include <QObject>

class QLineEdit;

class FiltroTeclaNumerica : public QObject {
    Q_OBJECT
public:
    // Installs itself on `campo` and lives as its child. `casas` = allowed decimal places
    // (0 = integer field).
    FiltroTeclaNumerica(QLineEdit *campo, int casas, bool permiteNegativo);

    void DefineCasas(int casas) { casas_ = casas; }
    // The most characters the user may type or paste (0: no limit). Unlike QLineEdit's own
    // limit, text the program writes into the field is never cut.
    void DefineComprimentoMaximo(int comprimento) { comprimentoMaximo_ = comprimento; }
    int Casas() const { return casas_; }

    // Inserts `texto` as a paste would when it passes the rule; beeps otherwise.
    bool Cola(const QString &texto);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool AceitaTecla(QChar tecla) const;
    bool MostraMenu(const QPoint &posicaoGlobal);

    QLineEdit *campo_;
    int casas_;
    bool permiteNegativo_;
    int comprimentoMaximo_ = 0;
};
