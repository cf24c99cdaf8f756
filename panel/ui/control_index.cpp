/*
 * Creates the main window's controls from the control table and maps each control back to its row.
 * Create adds one control for each row, in table order, and hides it. It appends an entry holding
 * the row and the control, and index_ maps the control's pointer to that entry's position. EntryOf
 * finds the row from the control, and EntryNamed does the same through the form's lookup by name.
 * The typed lookups return null when the name is unknown or belongs to a control of another kind.
 */
#include "ui/control_index.h"

#include "form.h"
#include "image.h"
#include "label.h"
#include "shape.h"

void ControlIndex::Create() {
    for (const ControlRow& tableRow : MainFormControls()) {
        Control* control = nullptr;
        switch (tableRow.kind) {
        case ControlKind::Image:
            control = &form_.Add<Image>(tableRow.name, tableRow.tag);
            break;
        case ControlKind::Label:
            control = &form_.Add<Label>(tableRow.name, tableRow.tag);
            break;
        case ControlKind::Shape: {
            Shape& shape = form_.Add<Shape>(tableRow.name, tableRow.tag);
            // Only bevel shapes get these fixed bounds and one colour for both brush and pen;
            // swatches keep their defaults.
            if (tableRow.role == ControlRole::Bevel) {
                shape.SetBounds({0, 0, 2, 16});
                shape.SetBrushColor(0x372E2A);
                shape.SetPenColor(0x372E2A);
            }
            control = &shape;
            break;
        }
        }
        control->SetVisible(false);
        // The size is read before the push, so it equals the position the new entry takes.
        index_[control] = entries_.size();
        entries_.push_back({&tableRow, control});
    }
}

const ControlEntry* ControlIndex::EntryOf(const Control* control) const {
    auto found = index_.find(control);
    return found == index_.end() ? nullptr : &entries_[found->second];
}

const ControlEntry* ControlIndex::EntryNamed(const wchar_t* name) const {
    // A null name gives null without asking the form.
    return name ? EntryOf(form_.FindByName(name)) : nullptr;
}

Control* ControlIndex::Named(const std::wstring& name) const {
    return form_.FindByName(name);
}

Image* ControlIndex::ImageNamed(const std::wstring& name) const {
    Control* c = form_.FindByName(name);
    // The kind is checked before the cast, so a name that belongs to a label or shape yields null
    // here.
    return c && c->Kind() == ControlKind::Image ? static_cast<Image*>(c) : nullptr;
}

Label* ControlIndex::LabelNamed(const std::wstring& name) const {
    Control* c = form_.FindByName(name);
    return c && c->Kind() == ControlKind::Label ? static_cast<Label*>(c) : nullptr;
}
