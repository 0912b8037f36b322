/*
 * Declares one message-box call with four kinds of message, and names Qt's button values as plain
 * ints: the `Botoes` constants combine buttons to offer, the `Resposta` constants each stand for
 * one button.
 */
#pragma once
// Adapter over the program's one message-box function.

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

enum class TipoMensagem { Aviso, Erro, Confirmacao, Informacao };

constexpr int BotaoOk = QMessageBox::Ok;
constexpr int BotoesSimNao = QMessageBox::Yes | QMessageBox::No;
constexpr int BotoesSimNaoCancelar = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
constexpr int RespostaSim = QMessageBox::Yes;
constexpr int RespostaNao = QMessageBox::No;
constexpr int RespostaCancelar = QMessageBox::Cancel;

int MostraMensagem(QWidget *pai, const QString &texto, TipoMensagem tipo, int botoes = BotaoOk);
