"""One section of bench/RESULTS.md, replaced in place between its markers so
that each benchmark script keeps the others' figures."""
import os


def replace_section(path, name, body):
    begin, end = "<!-- %s: begin -->" % name, "<!-- %s: end -->" % name
    section = "%s\n\n%s\n\n%s\n" % (begin, body.strip("\n"), end)
    text = open(path).read() if os.path.exists(path) else "# Benchmark results\n"
    if begin in text and end in text:
        text = text[:text.index(begin)] + section + text[text.index(end) + len(end) + 1:]
    else:
        text = text.rstrip("\n") + "\n\n" + section
    with open(path, "w") as f:
        f.write(text)
