#include "RespostasTeste.h"

#include "Mensagem.h"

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
