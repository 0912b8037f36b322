#pragma once
// One logger downloaded and filed by this process: the work of "download --store" on one
// port, of each worker process of a download in parallel, and of watch.

#include "app/armazenamento/DescargaParalela.h"

#include <QString>
#include <QStringList>

#include <functional>

struct DestinoDescarga {
    QString pasta; // store below this folder with `modeloNome` and `exportacoes`...
    QString modeloNome;
    QStringList exportacoes;
    QString saida; // ...or write exactly this acquisition file
};

// Never throws and never loses a complete download: when it cannot be filed, the readings go
// to a temporary file named in the result.
ResultadoRegistrador DescarregaPorta(const QString &porta, const DestinoDescarga &destino,
                                     const std::function<void(int lidos, int total)> &progresso = {});

// The storage options of download and watch (--store, --name, --export) with the settings
// file's [ARMAZENAMENTO] for what is not given. Empty on success, else the usage message.
QString LeDestino(const QStringList &brutos, DestinoDescarga &destino, bool pastaObrigatoria);
