/*
 * Passes announced actions to the single process-wide listener, whose slot is guarded by a mutex,
 * and separately builds the before and after texts of changed fields.
 */
#include "app/data/AnuncioAcoes.h"

#include <QStringList>

#include <mutex>
#include <vector>

namespace {

std::mutex ouvinteMutex;
OuvinteAcoes &Ouvinte()
{
    static OuvinteAcoes ouvinte;
    return ouvinte;
}

} // namespace

void DefineOuvinteAcoes(OuvinteAcoes ouvinte)
{
    const std::lock_guard trava(ouvinteMutex);
    Ouvinte() = std::move(ouvinte);
}

void AnunciaAcao(const AcaoAnunciada &acao)
{
    // The copy lets the listener run after the lock is released; a listener that announced or
    // replaced the listener under it would lock the non-recursive mutex twice.
    OuvinteAcoes ouvinte;
    {
        const std::lock_guard trava(ouvinteMutex);
        ouvinte = Ouvinte();
    }
    if (ouvinte)
        ouvinte(acao);
}

std::pair<QString, QString> CamposAlterados(const std::vector<std::pair<QString, QString>> &antes,
                                            const std::vector<std::pair<QString, QString>> &depois)
{
    QStringList de, para;
    for (const auto &[nome, novo] : depois) {
        QString velho;
        // With a repeated name the last value wins; names only in `antes` are never reported.
        for (const auto &[nomeAntes, valor] : antes)
            if (nomeAntes == nome)
                velho = valor;
        if (velho != novo) {
            de << nome + QStringLiteral(": ") + velho;
            para << nome + QStringLiteral(": ") + novo;
        }
    }
    return {de.join(QLatin1Char('\n')), para.join(QLatin1Char('\n'))};
}
