#!/usr/bin/env python3
"""Reads the administrative templates as Group Policy's tools do, and writes
the cases that policy_templates_test.cpp runs the saver with.

    policy_templates.py ADMX ADML CASES

Checks that both files are well-formed (xmllint) and that every reference
resolves: $(string.X) and $(presentation.X) in the ADML's tables,
categories, supportedOn definitions, and each presentation control's refId
to an element of its policy, of the kind that the control edits. Then it
applies each policy as the Group Policy client does, enabled with an
element value or disabled, in Computer (HKLM) and User (HKCU)
Configuration, and writes, for each case of CASES below, the registry
writes, the user's own stored values and what the saver must then show.
Any fault is one line on standard error and exit code 1; nothing is
written then.
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

NS = "{http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions}"
HIVES = {"Machine": "HKLM", "User": "HKCU"}
# Which element kind each presentation control edits.
CONTROL_EDITS = {
    "decimalTextBox": {"decimal"},
    "longDecimalTextBox": {"longDecimal"},
    "textBox": {"text"},
    "multiTextBox": {"multiText"},
    "checkBox": {"boolean"},
    "dropdownList": {"enum"},
    "comboBox": {"text"},
    "listBox": {"list"},
}

# What an administrator sets, and what the saver must show then. Each case
# runs in Computer and in User Configuration. The user's own values differ
# from every policy value of their case, so that a policy value the saver
# does not read shows as the user's. "enabled" sets each policy's one
# element; "then disabled" switches those policies to Disabled afterwards,
# as an administrator who lifts them does. Expected: the background colour,
# the interval between photographs (s), the order, and the duration the
# settings dialog shows (for the longest one, which no test waits for).
CASES = [
    {"name": "Lowest",
     "own": {"ImageDuration": 2, "BgColor": "#204060", "RandomOrder": 1},
     "enabled": {"ImageDuration": 1, "BgColor": "#A0C020", "RandomOrder": False},
     "expect": {"colour": "#A0C020", "interval": 1, "order": "fixed"}},
    {"name": "Random",
     "own": {"ImageDuration": 1, "BgColor": "#204060", "RandomOrder": 0},
     "enabled": {"ImageDuration": 2, "BgColor": "#30a0f0", "RandomOrder": True},
     "expect": {"colour": "#30A0F0", "interval": 2, "order": "random"}},
    {"name": "Longest",
     "own": {"ImageDuration": 3, "BgColor": "#204060", "RandomOrder": 1},
     "enabled": {"ImageDuration": 32767},
     "expect": {"colour": "#204060", "dialog-duration": 32767}},
    {"name": "Lifted",
     "own": {"ImageDuration": 1, "BgColor": "#604020", "RandomOrder": 0},
     "enabled": {"ImageDuration": 2, "BgColor": "#A0C020", "RandomOrder": True},
     "then disabled": ["ImageDuration", "BgColor", "RandomOrder"],
     "expect": {"colour": "#604020", "interval": 1, "order": "fixed"}},
]
# Values that the saver does not honour: the editor must refuse them.
REFUSED = {"ImageDuration": [0, 32768]}


class TemplateError(Exception):
    pass


def fail(message):
    raise TemplateError(message)


def well_formed(path):
    result = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True,
                            timeout=60)
    if result.returncode != 0:
        fail(f"{path} is not well-formed: {result.stderr.strip()}")
    return ET.parse(path).getroot()


def local_name(reference, prefix, kind):
    """A reference into this template's namespace, without its prefix."""
    if ":" in reference:
        ref_prefix, name = reference.split(":", 1)
        if ref_prefix != prefix:
            fail(f"{kind} {reference!r} is in another template's namespace, which "
                 "these templates do not name")
        return name
    return reference


class Templates:
    def __init__(self, admx_path, adml_path):
        self.admx = well_formed(admx_path)
        self.adml = well_formed(adml_path)
        if self.admx.tag != NS + "policyDefinitions":
            fail(f"{admx_path}: the root is {self.admx.tag}, not policyDefinitions")
        if self.adml.tag != NS + "policyDefinitionResources":
            fail(f"{adml_path}: the root is {self.adml.tag}, not policyDefinitionResources")
        target = self.admx.find(f"{NS}policyNamespaces/{NS}target")
        if target is None:
            fail("the ADMX names no target namespace")
        self.prefix = target.get("prefix")
        self.strings = {s.get("id") for s in self.adml.iter(NS + "string")}
        self.presentations = {p.get("id"): p for p in self.adml.iter(NS + "presentation")}
        self.policies = {p.get("name"): p for p in self.admx.iter(NS + "policy")}
        self.check_references()

    def check_references(self):
        for element in self.admx.iter():
            for attribute, value in element.attrib.items():
                for kind, name in re.findall(r"\$\((\w+)\.([^)]*)\)", value):
                    table = {"string": self.strings, "presentation": self.presentations}.get(kind)
                    if table is None:
                        fail(f"{value!r} refers to a {kind} table, which templates do not have")
                    if name not in table:
                        fail(f"{element.tag[len(NS):]} {attribute}={value!r}: the ADML has "
                             f"no {kind} {name!r}")
        categories = {c.get("name") for c in self.admx.iter(NS + "category")}
        supported = {d.get("name") for d in self.admx.iter(NS + "definition")}
        for parent in self.admx.iter(NS + "parentCategory"):
            if local_name(parent.get("ref"), self.prefix, "category") not in categories:
                fail(f"category {parent.get('ref')!r} is not defined")
        for policy in self.policies.values():
            name = policy.get("name")
            if policy.find(NS + "parentCategory") is None:
                fail(f"policy {name} is in no category")
            support = policy.find(NS + "supportedOn")
            if support is None:
                fail(f"policy {name} says nothing of the Windows versions it is for")
            if local_name(support.get("ref"), self.prefix, "supportedOn") not in supported:
                fail(f"policy {name}: supportedOn {support.get('ref')!r} is not defined")
            self.check_presentation(policy)

    def check_presentation(self, policy):
        name = policy.get("name")
        elements = {e.get("id"): e for e in self.elements(policy)}
        reference = policy.get("presentation")
        if elements and not reference:
            fail(f"policy {name} has elements but no presentation to set them in")
        if not reference:
            return
        presentation = self.presentations[reference[len("$(presentation."):-1]]
        edited = set()
        for control in presentation:
            ref_id = control.get("refId")
            if ref_id is None:
                continue  # a label, or text
            if ref_id not in elements:
                fail(f"policy {name}: its presentation's {control.tag[len(NS):]} refers to "
                     f"{ref_id!r}, which is not one of its elements")
            kind = elements[ref_id].tag[len(NS):]
            if kind not in CONTROL_EDITS.get(control.tag[len(NS):], set()):
                fail(f"policy {name}: a {control.tag[len(NS):]} cannot edit the {kind} "
                     f"element {ref_id!r}")
            edited.add(ref_id)
        for element_id in elements.keys() - edited:
            fail(f"policy {name}: element {element_id!r} has no control in its presentation")

    def elements(self, policy):
        box = policy.find(NS + "elements")
        return [] if box is None else list(box)

    def policy(self, name):
        if name not in self.policies:
            fail(f"the templates have no policy {name!r}")
        policy = self.policies[name]
        if policy.get("class") != "Both":
            fail(f"policy {name} is class {policy.get('class')!r}, not in both Computer "
                 "and User Configuration")
        return policy

    def only_element(self, name):
        elements = self.elements(self.policy(name))
        if len(elements) != 1:
            fail(f"policy {name} has {len(elements)} elements; the cases set exactly one")
        return elements[0]


def value_of(holder, context):
    """A <value>, <trueValue>, ... child as (type, data), or ('delete', None)."""
    for child in holder:
        kind = child.tag[len(NS):]
        if kind == "decimal":
            return "REG_DWORD", str(int(child.get("value")))
        if kind == "longDecimal":
            return "REG_QWORD", str(int(child.get("value")))
        if kind == "string":
            return "REG_SZ", child.text or ""
        if kind == "delete":
            return "delete", None
    fail(f"{context}: a value of no kind that Group Policy writes")


def write(hive, key, name, typed):
    kind, data = typed
    if kind == "delete":
        return f"delete {hive} {key}|{name}"
    return f"set {hive} {key}|{name}|{kind}|{data}"


def list_writes(hive, key, box, context):
    default_key = box.get("defaultKey", key)
    return [write(hive, item.get("key", default_key), item.get("valueName"),
                  value_of(item.find(NS + "value"), context))
            for item in box.findall(NS + "item")]


def own_writes(policy, hive, state):
    """The writes of the policy's own value and list for `state`, "enabled"
    or "disabled". A policy value without a value of its own for the state
    is 1 (REG_DWORD) when enabled and removed when disabled."""
    key, value_name = policy.get("key"), policy.get("valueName")
    writes = []
    single = policy.find(f"{NS}{state}Value")
    if single is not None:
        writes.append(write(hive, key, value_name, value_of(single, policy.get("name"))))
    elif value_name:
        typed = ("REG_DWORD", "1") if state == "enabled" else ("delete", None)
        writes.append(write(hive, key, value_name, typed))
    many = policy.find(f"{NS}{state}List")
    if many is not None:
        writes += list_writes(hive, key, many, policy.get("name"))
    return writes


def enable(templates, name, hive, value):
    """What the Group Policy client writes for the policy, enabled with its
    one element set to `value`."""
    policy = templates.policy(name)
    key = policy.get("key")
    writes = own_writes(policy, hive, "enabled")
    element = templates.only_element(name)
    kind = element.tag[len(NS):]
    element_key = element.get("key", key)
    value_name = element.get("valueName")
    if kind == "decimal":
        low, high = int(element.get("minValue", "0")), int(element.get("maxValue", "9999"))
        if not isinstance(value, int) or not low <= value <= high:
            fail(f"policy {name} does not let an administrator enter {value!r} "
                 f"(it takes {low} to {high})")
        typed = ("REG_SZ" if element.get("storeAsText") == "true" else "REG_DWORD", str(value))
        writes.append(write(hive, element_key, value_name, typed))
    elif kind == "text":
        limit = int(element.get("maxLength", "1023"))
        if not isinstance(value, str) or len(value) > limit:
            fail(f"policy {name} does not let an administrator enter {value!r} "
                 f"(at most {limit} characters)")
        typed = ("REG_EXPAND_SZ" if element.get("expandable") == "true" else "REG_SZ", value)
        writes.append(write(hive, element_key, value_name, typed))
    elif kind == "boolean":
        state = "true" if value else "false"
        single = element.find(f"{NS}{state}Value")
        many = element.find(f"{NS}{state}List")
        if single is not None:
            writes.append(write(hive, element_key, value_name, value_of(single, name)))
        elif many is None:
            # A check box without its own values writes 1 or 0.
            writes.append(write(hive, element_key, value_name, ("REG_DWORD", str(int(value)))))
        if many is not None:
            writes += list_writes(hive, element_key, many, name)
    else:
        fail(f"policy {name}: the cases cannot set a {kind} element")
    return writes


def refuses(templates, name, value):
    try:
        enable(templates, name, "HKLM", value)
    except TemplateError:
        return True
    return False


def disable(templates, name, hive):
    """What the Group Policy client writes for the policy, disabled: its
    disabled value and list, or else the removal of every value that
    enabling it writes."""
    policy = templates.policy(name)
    key = policy.get("key")
    writes = own_writes(policy, hive, "disabled")
    if policy.find(NS + "disabledValue") is None and policy.find(NS + "disabledList") is None:
        for element in templates.elements(policy):
            writes.append(write(hive, element.get("key", key), element.get("valueName"),
                                ("delete", None)))
    return writes


def stored_colour(text):
    """#RRGGBB as the saver stores a colour: 0x00BBGGRR in decimal."""
    rgb = int(text[1:], 16)
    return str(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16))


def case_lines(templates, case, configuration):
    hive = HIVES[configuration]
    lines = [f"case {configuration}.{case['name']}"]
    for name, value in case["own"].items():
        lines.append(f"own {name} {stored_colour(value) if name == 'BgColor' else value}")
    for name, value in case["enabled"].items():
        lines += enable(templates, name, hive, value)
    for name in case.get("then disabled", []):
        lines += disable(templates, name, hive)
    for what, value in case["expect"].items():
        lines.append(f"expect {what} {value.upper() if what == 'colour' else value}")
    lines.append("end")
    return lines


def main(argv):
    if len(argv) != 4:
        print("usage: policy_templates.py ADMX ADML CASES", file=sys.stderr)
        return 2
    admx, adml, output = argv[1:]
    try:
        templates = Templates(admx, adml)
        for name, values in REFUSED.items():
            for value in values:
                if not refuses(templates, name, value):
                    fail(f"policy {name} lets an administrator enter {value!r}, which the "
                         "saver does not honour")
        lines = []
        for configuration in HIVES:
            for case in CASES:
                lines += case_lines(templates, case, configuration)
    except TemplateError as error:
        print(f"policy_templates.py: {error}", file=sys.stderr)
        return 1
    # Written whole and then renamed: the two architectures' suites run
    # side by side and may write the same file at once.
    temporary = f"{output}.{os.getpid()}"
    with open(temporary, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    os.replace(temporary, output)
    print(f"{len(templates.policies)} policies, "
          f"{len(CASES) * len(HIVES)} cases written to {output}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
