/*
 * Converts colours and fonts between Qt and the form the acquisition file keeps, and runs the
 * dialog that edits a mark's text, font and colours. PreencheMarca loads the dialog, the two
 * buttons change the held font and colours through the Define methods, and the caller reads the
 * values back once Executa returns true. The edit field is also the preview, as each change of
 * appearance is applied to it at once. The dialog writes nothing to a document: its caller does
 * that, with the conversion functions.
 */
#include "app/views/UEntradaTexto.h"

#include "app/data/Cp1252Qt.h"
#include "app/data/ui/RespostasTeste.h"
#include "app/textos/Textos.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

QColor CorDeNumeroWindows(uint32_t numero)
{
    // Files made on Windows may hold a system colour (0x80000000 + index): it takes that
    // colour's value in the standard Windows scheme, not the bytes of its number.
    static constexpr uint32_t kCoresSistema[] = {
        0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
        0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,
        0xA0A0A0, 0x6D6D6D, 0x000000, 0x434E54, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
        0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0}; // 0xRRGGBB
    // The top byte 0x80 marks a system colour and the rest is its index: 0x80000005 takes entry 5,
    // white. An index beyond the table gives black.
    if ((numero & 0xFF000000u) == 0x80000000u) {
        const uint32_t indice = numero & 0x00FFFFFFu;
        const uint32_t rgb = indice < std::size(kCoresSistema) ? kCoresSistema[indice] : 0;
        return QColor(int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
    }
    // Red is the low byte: 0x000000FF is pure red and 0x00FF0000 pure blue.
    return QColor(int(numero & 0xFF), int((numero >> 8) & 0xFF), int((numero >> 16) & 0xFF));
}

uint32_t NumeroWindowsDeCor(const QColor &cor)
{
    // Red 255, green 128 and blue 0 give 0x000080FF. Alpha is dropped, and a system colour read
    // from a file goes back as a plain colour, its index gone.
    return uint32_t(cor.red()) | uint32_t(cor.green()) << 8 | uint32_t(cor.blue()) << 16;
}

QFont FonteDeMarcas(const FonteMarcas &f)
{
    QFont fonte(Cp1252ParaQString(QByteArray::fromStdString(f.Nome)));
    // Qt takes only point sizes above zero; otherwise the font keeps its default size.
    if (f.Tamanho > 0)
        fonte.setPointSize(f.Tamanho);
    fonte.setBold(f.Estilos & FonteMarcas::Negrito);
    fonte.setItalic(f.Estilos & FonteMarcas::Italico);
    fonte.setUnderline(f.Estilos & FonteMarcas::Sublinhado);
    fonte.setStrikeOut(f.Estilos & FonteMarcas::Riscado);
    return fonte;
}

FonteMarcas MarcasDeFonte(const QFont &fonte, const QColor &cor)
{
    FonteMarcas f;
    f.Nome = QStringParaCp1252(fonte.family()).toStdString();
    // pointSize() is -1 for a font sized in pixels; 8 is kept then.
    f.Tamanho = fonte.pointSize() > 0 ? fonte.pointSize() : 8;
    f.Estilos = uint8_t(
        (fonte.bold() ? FonteMarcas::Negrito : 0) | (fonte.italic() ? FonteMarcas::Italico : 0)
        | (fonte.underline() ? FonteMarcas::Sublinhado : 0) | (fonte.strikeOut() ? FonteMarcas::Riscado : 0));
    f.Cor = NumeroWindowsDeCor(cor);
    return f;
}

std::string TextoMarcaParaGravar(const QString &texto)
{
    QString t = texto;
    // Each character is replaced one for one, so a "\r\n" inside the text becomes two blanks.
    for (QChar &c : t)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return QStringParaCp1252(t.trimmed()).toStdString();
}

TfrmEntradaTexto::TfrmEntradaTexto(QWidget *parent) : QDialog(parent)
{
    // The leading :: reaches the text lookup, which the class's own Texto() hides in here.
    setWindowTitle(::Texto(T7::MarcaTexto));
    lblCanal = new QLabel(::Texto(T3::Canal1) + QStringLiteral(": "), this);
    lblData = new QLabel(::Texto(T7::Data), this);
    lblTexto = new QLabel(::Texto(T7::Texto) + QLatin1Char(':'), this);
    edtTexto = new QLineEdit(this);
    edtTexto->setObjectName(QStringLiteral("edtTexto"));
    edtTexto->setMinimumWidth(385);
    auto *btnFonteTexto = new QPushButton(::Texto(T2::Fonte), this);
    auto *btnCorFundo = new QPushButton(::Texto(T2::Cor), this);
    auto *botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    botoes->addButton(::Texto(T2::Cancela), QDialogButtonBox::RejectRole);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnFonteTexto, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, fonte_, this);
        if (!ok)
            return;
        // Cancelling the font dialog changes nothing; cancelling this one still takes the new
        // font, with the colour held before.
        const QColor c = QColorDialog::getColor(corFonte_, this);
        DefineFonte(f, c.isValid() ? c : corFonte_);
    });
    connect(btnCorFundo, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(corFundo_, this);
        // A cancelled colour dialog returns an invalid colour.
        if (c.isValid())
            DefineCorFundo(c);
    });
    auto *grade = new QGridLayout(this);
    grade->addWidget(lblCanal, 0, 0, 1, 2);
    grade->addWidget(lblData, 0, 2, 1, 2);
    grade->addWidget(lblTexto, 1, 0, 1, 4);
    grade->addWidget(edtTexto, 2, 0, 1, 4);
    grade->addWidget(btnFonteTexto, 3, 0);
    grade->addWidget(btnCorFundo, 3, 1);
    grade->addWidget(botoes, 3, 2, 1, 2);
}

void TfrmEntradaTexto::PreencheMarca(const QString &data, const QString &canal, const QColor &corFundo,
                                     const QFont &fonte, const QColor &corFonte, const QString &texto)
{
    lblCanal->setText(canal);
    lblData->setText(data);
    edtTexto->setText(texto);
    // The fields are set directly and applied once at the end; the Define methods would apply and
    // resize each time.
    fonte_ = fonte;
    corFonte_ = corFonte;
    corFundo_ = corFundo;
    AplicaAparencia();
}

QString TfrmEntradaTexto::Texto() const
{
    return edtTexto->text();
}

void TfrmEntradaTexto::DefineFonte(const QFont &fonte, const QColor &cor)
{
    fonte_ = fonte;
    corFonte_ = cor;
    AplicaAparencia();
}

void TfrmEntradaTexto::DefineCorFundo(const QColor &cor)
{
    corFundo_ = cor;
    AplicaAparencia();
}

void TfrmEntradaTexto::AplicaAparencia()
{
    edtTexto->setFont(fonte_);
    // Changes two roles in a copy of the field's palette, so its other colours stay.
    QPalette p = edtTexto->palette();
    p.setColor(QPalette::Base, corFundo_);
    p.setColor(QPalette::Text, corFonte_);
    edtTexto->setPalette(p);
    // Another font may change the field's height, so the dialog is fitted again.
    adjustSize();
}

bool TfrmEntradaTexto::Executa()
{
    if (Respostas().EntradaTexto)
        return Respostas().EntradaTexto(*this);
    return exec() == QDialog::Accepted;
}
