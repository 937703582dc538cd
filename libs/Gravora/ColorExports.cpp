// The colour table: parameters the engine remembers for each layer colour. No exception
// leaves these.
#include "engine/Gravora.h"
#include "libs/Gravora/Engine.h"

using namespace lumacarve;

BOOL __stdcall LookupLayerColor(LayerEntry* layer) {
    try {
        if (!layer)
            return FALSE;
        const auto known = TheEngine().settings.Colors().Lookup(layer->color);
        if (!known)
            return FALSE;
        // The caller's on/off choice and colour stay; the parameters come from the table.
        layer->mode = known->mode;
        layer->tenths = known->tenths;
        layer->value = known->value;
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

void __stdcall AddLayerColor(const LayerEntry* layer) {
    try {
        if (layer)
            TheEngine().settings.Colors().Store(*layer);
    } catch (...) {
    }
}

void __stdcall StoreLayerParams(const LayerEntry* layer) {
    AddLayerColor(layer);
}
