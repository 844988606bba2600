-- Bin cards of the whole company: every movement at every shop and godown with its location, department,
-- party and the balance after it at that location (counted over every movement of the location and item).
SELECT 1 AS LineKind, mv.MovementID, mv.ItemID, i.ItemCode || ' ' || i.ItemDescription AS ItemName,
       mv.MovementDate AS SDate, mv.MovementType,
       CASE mv.MovementType WHEN 'OPN' THEN 'Opening stock' WHEN 'RCV' THEN 'Receipt' WHEN 'TIN' THEN 'Transfer in'
            WHEN 'TOU' THEN 'Transfer out' WHEN 'ISS' THEN 'Issue' WHEN 'SAL' THEN 'Sale' WHEN 'RET' THEN 'Return'
            ELSE 'Adjustment' END AS Particulars,
       mv.DocNo, mv.ShopID, mv.GodownID,
       CASE WHEN mv.ShopID IS NULL THEN 'Godown ' || g.GodownName ELSE 'Shop ' || s.ShopName END AS Location,
       coalesce(v.VendorName, c.CustomerName, '') AS Party, mv.QtyIn, mv.QtyOut, mv.QtyIn - mv.QtyOut AS NetQty,
       mv.Balance, mv.UnitCost, (mv.QtyIn - mv.QtyOut) * mv.UnitCost AS Value,
       coalesce(s.DepartmentID, g.DepartmentID) AS DepartmentID, mv.CompanyID
FROM (SELECT m.*, sum(m.QtyIn - m.QtyOut) OVER (PARTITION BY m.GodownID, m.ShopID, m.ItemID
                                                ORDER BY m.MovementDate, m.MovementID) AS Balance
      FROM aStockMovement m) mv
JOIN aItem i ON i.ItemID = mv.ItemID
LEFT JOIN aShops s ON s.ShopID = mv.ShopID
LEFT JOIN aGodown g ON g.GodownID = mv.GodownID
LEFT JOIN aVendorMaster v ON v.VendorID = mv.VendorID
LEFT JOIN aCustomerMaster c ON c.CustomerID = mv.CustomerID
