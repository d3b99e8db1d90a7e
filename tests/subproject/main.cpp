/*
 * Exits 0 only if Recalculate, linked from the core, turns "10" in Text2 into "2" in Text7.
 */
#include "core/calculator/Recalculate.h"

int main()
{
    tarvel::ReferenceTables tables;
    tables.vessah[tarvel::StandardIndex] = 200;
    tarvel::MapFieldTexts fields;
    fields.SetText(tarvel::Field::Text2, "10");
    tarvel::Recalculate(fields, tables, ".");
    return fields.Text(tarvel::Field::Text7) == "2" ? 0 : 1;
}
