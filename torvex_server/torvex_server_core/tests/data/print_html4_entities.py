# Prints "name codepoint" per line for every named character reference of HTML 4.01.
import html.entities

for name, codepoint in sorted(html.entities.name2codepoint.items()):
    print(name, codepoint)
