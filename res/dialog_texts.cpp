/*
 * Finds a template's text by a control's own ID or by the field it labels; where several match,
 * the first in table order wins.
 */
#include "res/dialogs.h"

const char* ControlText(const DialogTemplate& dialogTemplate, int id) {
    for (const ControlTemplate& control : dialogTemplate.controls) {
        if (control.id == id) return control.text;
    }
    return "";
}

const char* CaptionOf(const DialogTemplate& dialogTemplate, int id) {
    for (const ControlTemplate& control : dialogTemplate.controls) {
        if (control.labelFor == id) return control.text;
    }
    return "";
}
