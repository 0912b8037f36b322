// stop: ends the logger's acquisitions, as the main window's stop command does.
#include "tools/cli/Cli.h"

#include "app/auditoria/TrilhaAuditoria.h"
#include "app/logger/Datalogger.h"
#include "app/textos/Textos.h"

int ComandoParada(const Argumentos &args)
{
    TDatalogger dl;
    if (const int r = ConectaRegistrador(dl, args); r != SaidaOk)
        return r;
    // The serial for the audit trail; the stop goes on without it.
    const bool serie = dl.LeConfiguracao(dl.EnderecoRegistrador);
    if (!dl.EncerraAquisicoes(dl.EnderecoRegistrador))
        return Falha(Texto(T14::ErroEncerramentoAquisicoes));
    Escreve(Texto(T14::AquisicoesEncerradas));
    dl.FechaComunicacao(true);
    AnotaAuditoria(AcaoParada(serie ? std::optional<int>(int(dl.NumeroSerie)) : std::nullopt));
    return SaidaOk;
}
