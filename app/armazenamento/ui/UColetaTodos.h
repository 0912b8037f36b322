#pragma once
// "Coletar de todos": every logger on the listed ports downloaded at once, one row per port
// with its serial number, its progress and its outcome. Each finished download is handed to
// the main window (signal DocumentoPronto) to open as a document.

#include "app/armazenamento/DescargaParalela.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QPushButton;
class QTableWidget;

class TfrmColetaTodos : public QDialog {
    Q_OBJECT
public:
    // `programa`: the mirelo-cli the workers run (default: the one in the program's folder).
    explicit TfrmColetaTodos(QWidget *pai = nullptr, const QString &programa = {});

    // Adds the ports (with the captions the port menu shows) and starts their downloads: filed
    // under the storage settings when storage is on, else each to a temporary file.
    // `motivo`: the reason the download processes record (asked by the caller when required).
    void Inicia(const QStringList &portas, const QStringList &legendas, const QString &motivo = {});
    bool EmCurso() const { return paralela_->EmCurso() > 0; }

    QTableWidget *tabela = nullptr;
    QLabel *lblResumo = nullptr;
    QPushButton *btnFechar = nullptr;

    enum Coluna { ColunaPorta, ColunaSerie, ColunaLeituras, ColunaSituacao, Colunas };

signals:
    // A download is complete: `arquivo` is the stored file (`armazenado`), or a file of the
    // readings to open as a new, unsaved document (removed once read when `remover`; a
    // temporary file that saved a download the folder refused is kept).
    void DocumentoPronto(const QString &arquivo, bool armazenado, bool remover);
    // What became of the logger on a port, as the worker told it.
    void Resultado(const ResultadoRegistrador &r);
    void Concluida();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void reject() override;

private:
    void Progresso(const QString &porta, int lidos, int total);
    void Terminou(const ResultadoRegistrador &r);
    void Situacao(int linha, const QString &texto);
    int Linha(const QString &porta) const { return linhas_.value(porta, -1); }
    void AtualizaResumo();

    // Where each port's last download stands; the summary counts from it.
    enum class Estado { EmCurso, SemRegistrador, Armazenado, Outro };

    DescargaParalela *paralela_ = nullptr;
    QHash<QString, int> linhas_;
    QHash<QString, bool> armazenando_; // the port's download is filed (not a temporary file)
    QHash<QString, Estado> estados_;
};
