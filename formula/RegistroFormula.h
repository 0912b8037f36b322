#ifndef MIRELO_REGISTRO_FORMULA_H
#define MIRELO_REGISTRO_FORMULA_H
/*
 * Records shared by the program and the formula library libFormulon.so, and the types of its
 * three exports. Plain C so both sides agree on the layout: fixed-width numbers, texts as
 * fixed arrays of Windows-1252 bytes, always NUL-terminated (at most 255 characters).
 */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define FORMULA_TAMANHO_TEXTO 256 /* 255 characters and the NUL */
#define FORMULA_ULTIMO_INDICE 11  /* catalogue indexes 0 to 11 */

typedef struct RegistroFormula {
    char TituloGrafico[FORMULA_TAMANHO_TEXTO];
    char NomeFormula[FORMULA_TAMANHO_TEXTO];
    char DescricaoFormula[FORMULA_TAMANHO_TEXTO];
    char Tag1[FORMULA_TAMANHO_TEXTO];
    char Tag2[FORMULA_TAMANHO_TEXTO];
    char Unidade1[FORMULA_TAMANHO_TEXTO];
    char Unidade2[FORMULA_TAMANHO_TEXTO];
    int32_t Decimais1;
    int32_t Decimais2;
    uint8_t Canal;             /* 1 or 2 */
    uint8_t CanaisDisponiveis; /* 1, 2, or 3 for both */
    int32_t QuantidadeLeituras;
    uint16_t IntervaloSegundos;
    uint8_t IndiceFormula; /* 0 to 11 */
    int32_t PrimeiraLeitura;
    double InstanteInicial; /* day count, day 0 = 30/12/1899 */
    double ParmA1, ParmB1;
    double ParmA2, ParmB2;
    double ParmC1, ParmD1;
    double ParmC2, ParmD2;
    uint8_t Destino; /* 1 current chart, 2 next downloads, 3 logger */
    int32_t OrigemGrafico;
} RegistroFormula;

/* One reading as Calcula sees it: the values of a reading node, without its marks. */
typedef struct NodoFormula {
    double ValorCanal1;
    double ValorCanal2;
    double ValorFormula1;
    double ValorFormula2;
    double DataHora;
} NodoFormula;

/*
 * NroTotalDeFormulas: the highest catalogue index (11).
 * InformaDados: a copy of the catalogue record of `indice`; an index outside 0 to 11 gives a
 *   record with every field zero and every text empty.
 * Calcula: evaluates the formula of registro->IndiceFormula on the first
 *   registro->QuantidadeLeituras nodes (never more than *quantidade, the nodes the array
 *   holds), for registro->Canal, changing the nodes in place; on return *quantidade is the
 *   number of nodes the list keeps (only zero suppression shortens it). Returns the formula's
 *   single result, 0 for the formulas that have none. The library never keeps or frees the
 *   caller's array.
 */
typedef int32_t (*FuncNroTotalDeFormulas)(void);
typedef RegistroFormula (*FuncInformaDados)(int32_t indice);
typedef double (*FuncCalcula)(const RegistroFormula *registro, NodoFormula *nodos, int32_t *quantidade);

#ifdef __cplusplus
}
#endif

#endif /* MIRELO_REGISTRO_FORMULA_H */
