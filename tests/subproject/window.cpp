/*
 * Compiles only with FormTarvel a complete type; sizeof creates no window.
 */
#include "ui/FormTarvel.h"

int main() { return sizeof(tarvel::ui::FormTarvel) > 0 ? 0 : 1; }
