#pragma once
// The main window's ways into the archive of acquisitions and the mapping studies:
// "Arquivo > Arquivo de coletas..." opens the archive window, where a file opened becomes a
// document; "Trilha de auditoria..." after it opens the audit trail window of the same archive;
// "Arquivo > Estudo de mapeamento..." opens the study window. Each is a window of its
// own, not a dialog over the main window, so the documents opened from the archive can come in
// front of it; one of each at most, and both go with the controller.

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class TFormArquivoDados;
class TFormEstudo;
class TFormTrilhaAuditoria;

class ControladorArquivoDados : public QObject {
    Q_OBJECT
public:
    // Puts the three items into `menu` right after `depoisDe` (at the end when it is not there).
    ControladorArquivoDados(QMenu &menu, QAction *depoisDe, QObject *pai);
    ~ControladorArquivoDados() override;

    // A file chosen in the archive window, to open as a document.
    std::function<void(const QString &caminho)> AbreArquivo;

    QAction *AcaoArquivo() const { return acaoArquivo_; }
    QAction *AcaoTrilha() const { return acaoTrilha_; }
    QAction *AcaoEstudo() const { return acaoEstudo_; }
    // The window shown, made the first time, and brought to the front.
    void MostraArquivo();
    void MostraTrilha();
    void MostraEstudo();
    TFormArquivoDados *JanelaArquivo() const;
    TFormEstudo *JanelaEstudo() const;

private:
    QAction *acaoArquivo_;
    QAction *acaoTrilha_;
    QAction *acaoEstudo_;
    QPointer<TFormArquivoDados> arquivo_;
    QPointer<TFormTrilhaAuditoria> trilha_;
    QPointer<TFormEstudo> estudo_;
};
