#pragma once
// The text-mark dialog: the reading's channel, value and date, the mark text, and a font and a
// background colour for the marks of that channel. Colours travel as Windows colour numbers
// (0x00BBGGRR), as the acquisition file keeps them.

#include "app/data/Coleta.h"

#include <QColor>
#include <QDialog>
#include <QFont>

#include <string>

class QLabel;
class QLineEdit;

QColor CorDeNumeroWindows(uint32_t numero);
uint32_t NumeroWindowsDeCor(const QColor &cor);
QFont FonteDeMarcas(const FonteMarcas &fonte);
// The font as the file keeps it; `cor` is the text colour.
FonteMarcas MarcasDeFonte(const QFont &fonte, const QColor &cor);
// A mark is one line in the file: line breaks become blanks, the ends lose their blanks.
std::string TextoMarcaParaGravar(const QString &texto);

class TfrmEntradaTexto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEntradaTexto(QWidget *parent = nullptr);

    void PreencheMarca(const QString &data, const QString &canal, const QColor &corFundo, const QFont &fonte,
                       const QColor &corFonte, const QString &texto);

    QString Texto() const;
    QFont Fonte() const { return fonte_; }
    QColor CorFonte() const { return corFonte_; }
    QColor CorFundo() const { return corFundo_; }
    void DefineFonte(const QFont &fonte, const QColor &cor);
    void DefineCorFundo(const QColor &cor);

    // Shows the dialog modally; true on OK (tests answer through RespostasTeste::EntradaTexto).
    bool Executa();

    QLabel *lblCanal, *lblData, *lblTexto;
    QLineEdit *edtTexto;

private:
    void AplicaAparencia();

    QFont fonte_;
    QColor corFonte_ = Qt::black;
    QColor corFundo_ = Qt::white;
};
