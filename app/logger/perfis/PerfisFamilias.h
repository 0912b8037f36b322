#pragma once
// The profile of each family, one file each.

struct Perfil;

const Perfil &PerfilMarloAA();
const Perfil &PerfilMarloRHT();
const Perfil &PerfilMarloRHT_LCD();
const Perfil &PerfilTeskoRH();
const Perfil &PerfilTesko();
const Perfil &PerfilBrisel();
const Perfil &PerfilPulso();
const Perfil &PerfilPulso2Canais();
