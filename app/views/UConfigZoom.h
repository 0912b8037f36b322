#pragma once
// The zoom range dialog: the time range and the value range of each axis, typed by the user.
// The dialog starts from the chart's view and gives back the ranges typed, or nothing when it
// was cancelled.

#include "app/views/base/RegrasFaixaZoom.h"
#include "app/views/base/ZoomGrafico.h"

#include <QDialog>
#include <QString>

#include <optional>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimeEdit;

// The ranges the dialog shows and, after a valid OK, the ones typed: the time range (day part
// and time-of-day part of each end), the left and the right axis; the decimals they are shown
// with and the chart's number of channels.
struct ValoresFaixaZoom {
    double DataInicialZoom = 0, HoraInicialZoom = 0, DataFinalZoom = 0, HoraFinalZoom = 0;
    double MinimoZoom1 = 0, MaximoZoom1 = 0, MinimoZoom2 = 0, MaximoZoom2 = 0;
    int DecimaisZoom1 = 0, DecimaisZoom2 = 0, CanaisZoom = 1;
};
// The values before the dialog is shown: each end of the time range in both parts, as the
// fields take them.
ValoresFaixaZoom ValoresIniciaisZoom(int decimais1, int decimais2, int canais, double tempoMinimo,
                                     double tempoMaximo, double esquerdoMinimo, double esquerdoMaximo,
                                     double direitoMinimo, double direitoMaximo);

class TFrmFaixaZoom : public QDialog {
    Q_OBJECT
public:
    // `escalaUnica`: the active chart shows both channels on one scale; `regras`: the days of
    // the document's readings (the calendars offer those) and OK's checks.
    TFrmFaixaZoom(bool escalaUnica, const ValoresFaixaZoom &valores, RegrasFaixaZoom regras,
                  QWidget *parent = nullptr);

    // Shows the values in the fields (done on show).
    void MostraValores();
    // Checks the fields; when valid, they become the result.
    bool ValidaTudo();
    // The ranges typed, after a valid OK; nothing while cancelled or invalid.
    const std::optional<ValoresFaixaZoom> &Resultado() const { return resultado_; }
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
    ValoresFaixaZoom valores_;
    RegrasFaixaZoom regras_;
    std::optional<ValoresFaixaZoom> resultado_;
};
