#!/usr/bin/perl
# Writes the basis definition file of every edition from the master list
# data/basis/basis_master.txt: a file takes the entries that one of its editions serves, in the
# master list's order, with the master list's first five fields. Run after editing the list.
# Usage: make_basis_definitions.pl [source root]
use strict;
use warnings;

my $root = shift // '.';
my $folder = "$root/data/basis";

# The files, the editions each serves and whether it is the alternate basis.
my @files = (
    ['BasisWZY.txt', 'PQZ', 0], ['BasisWY.txt', 'PQ', 0], ['BasisZY.txt', 'PZ', 0],
    ['BasisPlexo.txt', 'P', 0], ['BasisTessary.txt', 'TZ', 0], ['BasisRXT.txt', 'R', 0],
    ['AltBasisWZY.txt', 'PQZ', 1], ['AltBasisWY.txt', 'PQ', 1], ['AltBasisZY.txt', 'PZ', 1],
    ['AltBasisPlexo.txt', 'P', 1],
);

open(my $master, '<', "$folder/basis_master.txt") or die "cannot read the master list: $!\n";
my @entries;
while (my $line = <$master>) {
    chomp $line;
    next unless $line =~ /^:/;
    my @fields = split /\|/, $line, -1;
    die "master list line $.: seven fields expected\n" unless @fields == 7;
    push @entries, \@fields;
}
close $master;

for my $file (@files) {
    my ($name, $editions, $alternate) = @$file;
    my $path = "$folder/$name";
    open(my $out, '>', "$path.tmp") or die "cannot write $path: $!\n";
    print $out "Basis definition of the project-basis tree, made from basis_master.txt.\n";
    print $out "Lines that do not start with ':' are not read.\n";
    for my $entry (@entries) {
        my ($title, $number, $flags, $key, $description, $served, $variant) = @$entry;
        next if $variant eq ($alternate ? 'M' : 'A');
        next unless $served eq '*' || grep { index($served, $_) >= 0 } split //, $editions;
        print $out join('|', $title, $number, $flags, $key, $description), "\n";
    }
    close $out or die "cannot write $path: $!\n";
    rename("$path.tmp", $path) or die "cannot replace $path: $!\n";
}
