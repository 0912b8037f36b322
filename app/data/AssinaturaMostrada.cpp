/*
 * Words signatures for display from records already filled in; the full line and the list summary
 * take the invalid-file note from one function, so both say it the same way.
 */
#include "app/data/AssinaturaMostrada.h"

#include "app/textos/Textos.h"

#include <QStringList>

QString TextoNaoValidaParaArquivo()
{
    return Texto(T41::NaoValidaEsteArquivo);
}

QString TextoAssinatura(const AssinaturaMostrada &a)
{
    QString texto = a.NomeImpresso;
    // The login is left out when it equals the printed name, so "maria" signed by maria is not
    // shown twice; without a printed name it stands alone, without parentheses.
    if (!a.Login.isEmpty() && a.Login != a.NomeImpresso)
        texto = texto.isEmpty() ? a.Login : texto + QStringLiteral(" (") + a.Login + QLatin1Char(')');
    texto += QStringLiteral(" · ") + a.Instante;
    if (!a.Valida)
        texto += QStringLiteral(" — ") + TextoNaoValidaParaArquivo();
    return texto;
}

QString ResumoAssinaturas(const std::vector<AssinaturaMostrada> &assinaturas)
{
    QStringList partes;
    for (const AssinaturaMostrada &a : assinaturas) {
        QString parte =
            a.Significado + QStringLiteral(": ") + (a.NomeImpresso.isEmpty() ? a.Login : a.NomeImpresso);
        if (!a.Valida)
            parte += QStringLiteral(" (") + TextoNaoValidaParaArquivo() + QLatin1Char(')');
        partes << parte;
    }
    return partes.join(QStringLiteral("; "));
}

bool TemAssinaturaValida(const std::vector<AssinaturaMostrada> &assinaturas)
{
    for (const AssinaturaMostrada &a : assinaturas)
        if (a.Valida)
            return true;
    return false;
}
