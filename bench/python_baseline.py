import csv, sys
W = [2,2,10,2,4,3,4,5,3,4,2,3,3,4,4,4,4,4,4,3,3,3,3,3,3,3,3,10,1,2,3,4,4,4,4]
with open(sys.argv[1], newline='', encoding='latin-1') as f, open(sys.argv[2], 'w', encoding='latin-1', newline='') as o:
    for r in csv.reader(f):
        c = [x.strip(' ') for x in r[:45]]
        while c and not c[-1]:
            c.pop()
        if c:
            o.write(''.join((x.rjust(W[i]) if i < 35 else x) + ', ' for i, x in enumerate(c)) + '\n')
