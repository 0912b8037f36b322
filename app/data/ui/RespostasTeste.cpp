/*
 * Keeps the single set of test answers and resets it between tests.
 */
#include "app/data/ui/RespostasTeste.h"

#include "app/data/ui/Mensagem.h"

RespostasTeste &Respostas()
{
    static RespostasTeste respostas;
    return respostas;
}

void RespostasTeste::Reinicia()
{
    Respostas() = RespostasTeste{};
    InterceptaMensagens::Limpa();
}
