#pragma once
// The zoom range dialog: the time range and the value range of each axis, typed by the user.
// Values travel through the program-wide variables below, as the chart window reads them.

#include "ZoomGrafico.h"

#include <QDialog>
#include <QString>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimeEdit;

extern double DataInicialZoom, HoraInicialZoom, DataFinalZoom, HoraFinalZoom;
extern double MinimoZoom1, MaximoZoom1, MinimoZoom2, MaximoZoom2;
extern int DecimaisZoom1, DecimaisZoom2, CanaisZoom;
extern bool ZoomCancelado;

// What the dialog's OK checks, in its order. `campo` names the field that gets the focus.
struct ValidacaoFaixaZoom {
    enum Campo { Nenhum, DataInicial, De1, Ate1, De2, Ate2 };
    Campo campo = Nenhum;
    QString mensagem;
    Faixa canal1, canal2;
    bool Valida() const { return campo == Nenhum; }
};
// `comCanal2`: the channel 2 group takes part (two channels without "Escala única").
ValidacaoFaixaZoom ValidaFaixaZoom(double inicio, double fim, const QString &de1, const QString &ate1,
                                   const QString &de2, const QString &ate2, bool comCanal2);

class TFrmFaixaZoom : public QDialog {
    Q_OBJECT
public:
    // `escalaUnica`: the active chart shows both channels on one scale.
    explicit TFrmFaixaZoom(bool escalaUnica, QWidget *parent = nullptr);

    // Fills the program-wide variables before the dialog is shown.
    static void SetaValores(int decimais1, int decimais2, int canais, double tempoMinimo, double tempoMaximo,
                            double esquerdoMinimo, double esquerdoMaximo, double direitoMinimo,
                            double direitoMaximo);
    // Shows the variables in the fields (done on show).
    void MostraValores();
    bool ValidaTudo();
    // One step of a spin button: `campo` 0 "de" / 1 "até" of group 1 or 2; `sobe` up or down.
    void Passo(int grupo, int campo, bool sobe);

    QDateEdit *dtpDataInicial, *dtpDataFinal;
    QTimeEdit *dtpHoraInicial, *dtpHoraFinal;
    QLineEdit *edtDe1, *edtAte1, *edtDe2, *edtAte2;
    QGroupBox *grbCanal2;
    QPushButton *btnAjuda;
    static constexpr int ContextoAjuda = 800;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    bool escalaUnica_;
};
