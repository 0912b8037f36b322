#pragma once
// What the window tests share: one QApplication, boxes and file dialogs answered by the test,
// and small acquisitions built in memory.

#include "app/data/Coleta.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class RegistroDocumentos;

// Creates the application once (offscreen) for every window test of the program.
void GaranteAplicacao();

// An acquisition of `n` readings, one minute apart from 1 March 2024 10:00, channel 1 a ramp
// and, with two channels, channel 2 its mirror.
COLETA ColetaExemplo(int n, bool doisCanais);

// Runs deferred deletions and queued calls, so windows closed with deleteLater are gone.
void ProcessaPendentes();

class TesteJanelas : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString Caminho(const QString &nome) const { return pasta.filePath(nome); }
    // Closes every open document without its question (each taken as saved).
    static void FechaDocumentos(RegistroDocumentos &documentos);

    QTemporaryDir pasta;
};
