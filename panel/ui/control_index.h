#pragma once
// The main window's controls, made from the control table: each with its row, found by the
// control itself or by name.
#include "ui/control_table.h"

#include <map>
#include <string>
#include <vector>

class Form;
class Image;
class Label;

struct ControlEntry {
    const ControlRow* tableRow;
    Control* control;
};

class ControlIndex {
  public:
    explicit ControlIndex(Form& form) : form_(form) {}
    ControlIndex(const ControlIndex&) = delete;
    ControlIndex& operator=(const ControlIndex&) = delete;

    // Every control of the table on the form, hidden until a skin shows it.
    void Create();
    Form& Window() const { return form_; }
    const std::vector<ControlEntry>& Entries() const { return entries_; }
    const ControlEntry* EntryOf(const Control* control) const;
    const ControlEntry* EntryNamed(const wchar_t* name) const;
    Control* Named(const std::wstring& name) const;
    Image* ImageNamed(const std::wstring& name) const;
    Label* LabelNamed(const std::wstring& name) const;

  private:
    Form& form_;
    std::vector<ControlEntry> entries_;
    std::map<const Control*, size_t> index_;
};
