// convert: reads an acquisition file of any layout and writes it in the current one.
#include "tools/cli/Cli.h"

#include "app/data/ArquivoColeta.h"
#include "app/posgravacao/PosGravacao.h"
#include "app/textos/Textos.h"

bool EhArquivoJuncao(const QString &caminho);
int ConvertJuncao(const Argumentos &args);

int ComandoConvert(const Argumentos &args)
{
    if (args.posicionais.size() != 2)
        return Falha(QStringLiteral("usage: mirelo-cli convert IN.mrl OUT.mrl"), SaidaUso);
    if (EhArquivoJuncao(args.posicionais[0]))
        return ConvertJuncao(args);
    COLETA c;
    const int codigo = AbreArquivoColeta(args.posicionais[0].toStdString(), c);
    if (codigo != ArquivoLido)
        return Falha(MensagemArquivo(codigo));
    // Marks keep the font the file gave them; a file without one gets a plain font.
    std::string motivo;
    if (!GravaArquivoColeta(args.posicionais[1].toStdString(), c, MarcasDoCanal(c, 1, MarcasPadrao()),
                            MarcasDoCanal(c, 2, MarcasPadrao()), &motivo))
        return Falha(Texto(T14::ErroGravacaoArquivo) + QStringLiteral(" (")
                     + QString::fromLocal8Bit(motivo.c_str()) + ')');
    AposGravar(args.posicionais[1], c);
    return SaidaOk;
}
