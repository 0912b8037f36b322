#pragma once
// The reason a change needs before the program makes it. With [AUDITORIA] EXIGE_MOTIVO=1 every
// change the trail records (a document command, a save, a store...) is made only with a reason,
// which goes into its records. The program calls AntesDeAlterar before each such change; how the
// question is put (the program's dialog) is installed at start-up, so this stays without widgets.

#include <QString>

#include <functional>
#include <optional>

// Asks for the reason of `alteracao` (what is about to change, as the user reads it): the text
// given, nullopt when cancelled.
using PerguntaMotivo = std::function<std::optional<QString>(const QString &alteracao)>;

// How this process asks. Without it a change that needs a reason goes ahead only with the run's
// reason (mirelo-cli --reason).
void InstalaPerguntaMotivo(PerguntaMotivo pergunta);

// The reason of one change while it is being made: the records written meanwhile carry it, and
// the reason the run had comes back afterwards.
class MotivoAlteracao {
public:
    // Empty: records keep the run's reason.
    explicit MotivoAlteracao(const QString &motivo);
    ~MotivoAlteracao();
    MotivoAlteracao(const MotivoAlteracao &) = delete;
    MotivoAlteracao &operator=(const MotivoAlteracao &) = delete;

    const QString &Texto() const { return motivo_; }

private:
    QString motivo_, anterior_;
};

// Before a change the trail records. Without a reason required, or with one already given (the
// run's, or the change this one is part of), the change goes ahead at once; else the question is
// put, and nullopt (the change must not be made) when it is cancelled or answered blank.
std::optional<MotivoAlteracao> AntesDeAlterar(const QString &alteracao);
